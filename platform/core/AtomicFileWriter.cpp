#include "AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

namespace platform {

namespace {

constexpr size_t kFlushThreshold = 64 * 1024;

std::atomic<AtomicFileWriter::Fault> g_fault{AtomicFileWriter::Fault::None};

std::string ResolveLinks(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, const char* data, size_t size) {
    if (g_fault.load() == AtomicFileWriter::Fault::Write) {
        errno = ENOSPC;
        return false;
    }
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

void AtomicFileWriter::InjectFaultForTesting(Fault fault) { g_fault.store(fault); }

AtomicFileWriter::AtomicFileWriter(const std::string& path) : m_target(ResolveLinks(path)) {}

AtomicFileWriter::~AtomicFileWriter() {
    if (!m_committed) Discard();
}

bool AtomicFileWriter::Open() {
    if (m_fd >= 0 || m_target.empty()) return false;
    const std::string folder = FolderOf(m_target);
    const std::string stem = (folder == "/" ? "" : folder) + "/." + NameOf(m_target) + ".tmp-";
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        std::string candidate = stem + std::to_string(getpid()) + "-" + std::to_string(random() % 1000000u);
        m_fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temporary = std::move(candidate);
        } else if (errno != EEXIST) {
            return false;
        }
    }
    if (m_fd < 0) return false;

    struct stat old {};
    if (stat(m_target.c_str(), &old) == 0) {
        if (old.st_uid != geteuid() || old.st_gid != getegid()) {
            // Only allowed for root; otherwise the file stays ours, with the old mode.
            [[maybe_unused]] const int owned = fchown(m_fd, old.st_uid, old.st_gid);
        }
        if (fchmod(m_fd, old.st_mode & 07777) != 0) {
            Discard();
            return false;
        }
    }
    return true;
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
    const bool synced = g_fault.load() != Fault::Sync && fsync(m_fd) == 0;
    const bool closed = close(m_fd) == 0;
    m_fd = -1;
    if (!synced || !closed || g_fault.load() == Fault::Rename || rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        Discard();
        return false;
    }
    m_committed = true;
    m_temporary.clear();
    SyncFolder(FolderOf(m_target));
    return true;
}

void AtomicFileWriter::Discard() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty()) unlink(m_temporary.c_str());
    m_temporary.clear();
    m_failed = true;
}

}  // namespace platform
