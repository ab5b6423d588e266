/*
 * Prefers the terminal's path; falls back to plain_name when ttyname returns null.
 */
#include "records/standard_names.hpp"

#include <unistd.h>

namespace records {

std::string standard_stream_name(int fd, const char* plain_name) {
    if (isatty(fd)) {
        if (const char* path = ttyname(fd)) return path;
    }
    return plain_name;
}

}  // namespace records
