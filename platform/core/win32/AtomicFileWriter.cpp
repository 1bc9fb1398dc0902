/*
 * Replaces a file as a whole: Open creates a temporary file beside the target, Write gathers data
 * and passes it on in blocks, and Commit flushes, syncs, closes and renames it over the target.
 * Until that rename the target is untouched. A failed write sticks in m_failed, and an uncommitted
 * temporary is removed by Discard, at the latest from the destructor.
 */
#include "platform/core/AtomicFileWriter.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>

#include "platform/core/FileCalls.h"
#include "platform/core/win32/NativeCalls.h"

namespace platform {

namespace {

constexpr size_t kFlushThreshold = 64 * 1024;

// Shared by all writers in the process, so a test has to set it back to None.
std::atomic<AtomicFileWriter::Fault> g_fault{AtomicFileWriter::Fault::None};

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return ".";
    return path.substr(0, slash);
}

bool WriteAll(int fd, const char* data, size_t size) {
    if (g_fault.load() == AtomicFileWriter::Fault::Write) {
        errno = ENOSPC;
        return false;
    }
    while (size > 0) {
        // _write returns its count as an int, so a chunk is at most 1 GiB; it may also write less
        // than asked, hence the loop.
        const unsigned chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
        const int n = _write(fd, data, chunk);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

void AtomicFileWriter::InjectFaultForTesting(Fault fault) { g_fault.store(fault); }

// Windows' links are rare and need rights to make: the path is written as given.
AtomicFileWriter::AtomicFileWriter(const std::string& path) : m_target(path) {}

AtomicFileWriter::~AtomicFileWriter() {
    if (!m_committed) Discard();
}

bool AtomicFileWriter::Open() {
    if (m_fd >= 0 || m_target.empty()) return false;
    // The same folder keeps both files on one volume, which a one-step rename needs.
    const std::string stem = FolderOf(m_target) + "/.quorvex-";
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%012llx", static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        std::string candidate = stem + suffix + ".tmp";
        // O_EXCL makes a name already in use fail with EEXIST, the one error that earns another
        // random name.
        m_fd = OpenPath(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL, _S_IREAD | _S_IWRITE);
        if (m_fd >= 0) {
            m_temporary = std::move(candidate);
        } else if (errno != EEXIST) {
            return false;
        }
    }
    return m_fd >= 0;
}

bool AtomicFileWriter::Write(std::string_view data) {
    if (m_fd < 0 || m_failed) return false;
    m_pending.append(data);
    if (m_pending.size() >= kFlushThreshold) return Flush();
    return true;
}

bool AtomicFileWriter::Flush() {
    if (!WriteAll(m_fd, m_pending.data(), m_pending.size())) m_failed = true;
    m_pending.clear();
    return !m_failed;
}

bool AtomicFileWriter::Commit() {
    if (m_fd < 0 || m_failed || !Flush()) {
        Discard();
        return false;
    }
    const bool synced = g_fault.load() != Fault::Sync && SyncDescriptor(m_fd);
    // Closed before the rename, because Windows does not normally rename a file that this
    // descriptor still holds open.
    const bool closed = _close(m_fd) == 0;
    m_fd = -1;
    if (!synced || !closed || g_fault.load() == Fault::Rename || !win32::ReplaceFileWith(m_temporary, m_target)) {
        Discard();
        return false;
    }
    m_committed = true;
    m_temporary.clear();
    return true;
}

void AtomicFileWriter::Discard() {
    // The cleanup calls must not hide the errno of the failure that led here.
    const int error = errno;
    if (m_fd >= 0) _close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty()) _wunlink(win32::WidePath(m_temporary).c_str());
    m_temporary.clear();
    m_failed = true;
    errno = error;
}

}  // namespace platform
