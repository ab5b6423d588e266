// File-name answers, full names, and opening the files they name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "records/failure.hpp"
#include "records/input_stream.hpp"
#include "records/layout.hpp"
#include "records/output_stream.hpp"

namespace records {

// A file-name answer: the first 256 columns of one line of standard input.
inline constexpr int answer_width = 256;
inline constexpr Field answer_line[] = {text(answer_width)};

// Longest full name accepted.
inline constexpr std::size_t full_name_limit = 1024;

// The full name an answer gives: blanks trimmed, "~/" taken from HOME, a
// relative name from the current directory. A blank answer or a full name
// over the limit is failure 43 on `unit`.
std::string full_name(std::string_view answer, int unit);

// The failure for an open or a creation that the system refused with
// `system_error`.
Error error_for_open(int system_error);

// Whether an input file refused for reading and writing is tried once more
// for reading only.
bool read_only_retry_allowed(int system_error);

// Opens an existing file for reading; it is never created or changed.
std::unique_ptr<InputStream> open_existing(std::string_view answer, int unit);

// Creates a new file in one exclusive step; an existing entry is failure 10.
std::unique_ptr<OutputStream> create_new(std::string_view answer, int unit);

}  // namespace records
