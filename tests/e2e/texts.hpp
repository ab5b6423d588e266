// Helpers for writing expected texts and taking apart the texts a run made.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace e2e {

std::string lines(const std::vector<std::string>& each);  // each line, followed by a line feed
std::string blanks(std::size_t n);
// The lines of a text, without their line feeds.
std::vector<std::string> split_lines(const std::string& text);

}  // namespace e2e
