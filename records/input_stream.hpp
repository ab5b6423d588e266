// Reading records from a file or from standard input.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace records {

class InputStream {
public:
    // How bytes are taken from the operating system.
    enum class Mode {
        blocks,            // a named file: read ahead in blocks
        blocks_seek_back,  // standard input on a regular file: block read, then seek back
        bytewise,          // standard input on a terminal, pipe, socket or device
    };

    // Bytes asked for per read: a named file reads far ahead; standard input
    // on a regular file seeks back after each record, so a small block
    // wastes little.
    static constexpr std::size_t file_block_size = 64 * 1024;
    static constexpr std::size_t seek_back_block_size = 4 * 1024;

    // `block_size` replaces the block modes' usual size when not 0 (tests
    // choose small blocks to put record ends at every place in a block).
    InputStream(int fd, std::string name, Mode mode, bool owned, std::size_t block_size = 0);
    ~InputStream();
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    // Standard input, read so that no byte beyond the current record is taken.
    static InputStream& standard_input();

    // Reads the next record, keeping at most `keep` of its first columns.
    // False at end of file (or at a record holding only Control-Z).
    // A refused read is failure 39 on `unit`.
    [[nodiscard]] bool read_record(int keep, int unit, std::string_view& record);

    const std::string& name() const { return name_; }

private:
    // Refills the block buffer; false at end of file.
    bool fill(int unit);
    void read_bytewise_record(int keep, int unit, bool& any_byte);
    void read_block_record(int keep, int unit, bool& any_byte);

    int fd_;
    std::string name_;
    Mode mode_;
    bool owned_;
    std::string kept_;          // the kept columns of a record that spans blocks
    std::string_view record_;   // the kept columns of the current record
    std::unique_ptr<char[]> block_;  // read-ahead buffer (block modes)
    std::size_t block_size_ = 0;
    std::size_t begin_ = 0, end_ = 0;  // unread bytes of the block
    long long total_ = 0;       // length of the current record so far
    char last_ = 0;             // its last byte
};

}  // namespace records
