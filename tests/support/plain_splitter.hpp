// The record rules in their plainest form, for checking the record reader:
// a record is the bytes up to a line feed or the end, less one carriage
// return before it; a record of the single byte 26 (Control-Z) reads as end
// of file and the stream goes on; a read keeps the first `keep` columns.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plain_splitter {

// One read: the kept columns of a record, or nullopt for a Control-Z record;
// and the offset just after the record, where the stream stands after it.
struct Read {
    std::optional<std::string> record;
    std::size_t end;
};

inline std::vector<Read> split(std::string_view bytes, std::size_t keep) {
    std::vector<Read> reads;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t line_feed = bytes.find('\n', start);
        const std::size_t stop = line_feed == std::string_view::npos ? bytes.size() : line_feed;
        std::string record(bytes.substr(start, stop - start));
        if (!record.empty() && record.back() == '\r') record.pop_back();
        start = line_feed == std::string_view::npos ? bytes.size() : line_feed + 1;
        if (record == "\x1a")
            reads.push_back({std::nullopt, start});
        else
            reads.push_back({record.substr(0, keep), start});
    }
    return reads;
}

}  // namespace plain_splitter
