/*
 * Joins lines into one text and splits them again; each undoes the other for lines that hold no
 * line feed.
 */
#include "texts.hpp"

#include <sstream>

namespace e2e {

std::string lines(const std::vector<std::string>& each) {
    std::string text;
    for (const auto& line : each) text += line + "\n";
    return text;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> each;
    std::istringstream in(text);
    // A last line without a line feed still counts; an empty text gives no lines.
    for (std::string line; std::getline(in, line);) each.push_back(line);
    return each;
}

}  // namespace e2e
