// How failure reports name a standard stream: the terminal's device path when
// the stream is a terminal, else its plain name ("stdin", "stdout", "stderr").
#pragma once

#include <string>

namespace records {

std::string standard_stream_name(int fd, const char* plain_name);

}  // namespace records
