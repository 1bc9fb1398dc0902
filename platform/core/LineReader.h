// Reads a file descriptor line by line through one fixed buffer. A line longer
// than the limit is reported as too long and only its first `limit` bytes kept.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class LineReader {
public:
    LineReader(int fd, size_t limit);

    // False at the end of the file or on a read error (see Failed).
    bool Next(std::string& line, bool& tooLong);
    bool Failed() const { return m_failed; }

private:
    bool Fill();

    int m_fd;
    size_t m_limit;
    std::unique_ptr<char[]> m_buffer;
    size_t m_begin = 0;
    size_t m_end = 0;
    bool m_eof = false;
    bool m_failed = false;
};

}  // namespace platform
