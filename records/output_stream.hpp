// Writing records to a file or a standard stream: each record goes to the
// operating system with one write the moment it is complete.
#pragma once

#include <string>

namespace records {

class OutputStream {
public:
    OutputStream(int fd, std::string name, bool owned);
    ~OutputStream();
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    static OutputStream& standard_output();

    // Writes all bytes, retrying short writes and interrupted calls.
    // A refused write is failure 38 on `unit`.
    void write_all(const char* data, std::size_t size, int unit);

    const std::string& name() const { return name_; }

    // The record in hand, reused from record to record.
    std::string& record_in_hand() { return hand_; }

private:
    int fd_;
    std::string name_;
    bool owned_;
    std::string hand_;
};

}  // namespace records
