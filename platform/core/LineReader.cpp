/*
 * Splits a descriptor's bytes into lines of bounded length. Next consumes the buffer between
 * m_begin and m_end and calls Fill once it is used up; end of file and read errors are remembered,
 * so later calls do not read again.
 */
#include "platform/core/LineReader.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {
constexpr size_t kBufferSize = 64 * 1024;
}

LineReader::LineReader(int fd, size_t limit) : m_fd(fd), m_limit(limit), m_buffer(new char[kBufferSize]) {}

bool LineReader::Fill() {
    if (m_eof || m_failed) return false;
    for (;;) {
        const ssize_t n = read(m_fd, m_buffer.get(), kBufferSize);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) m_failed = true;
        if (n <= 0) {
            m_eof = true;
            return false;
        }
        m_begin = 0;
        m_end = static_cast<size_t>(n);
        return true;
    }
}

bool LineReader::Next(std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    bool any = false;
    for (;;) {
        // A last line without a newline is still delivered, but one cut short by a read error is
        // not.
        if (m_begin == m_end && !Fill()) return any && !m_failed;
        any = true;
        const char* start = m_buffer.get() + m_begin;
        const size_t available = m_end - m_begin;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', available));
        const size_t take = newline ? static_cast<size_t>(newline - start) : available;
        if (!tooLong) {
            // A line of exactly m_limit bytes fits; the excess of a longer one is consumed without
            // being stored.
            const size_t room = m_limit - line.size();
            if (take > room) {
                line.append(start, room);
                tooLong = true;
            } else {
                line.append(start, take);
            }
        }
        m_begin += newline ? take + 1 : take;
        if (newline) return true;
    }
}

}  // namespace platform
