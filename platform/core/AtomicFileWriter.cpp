/*
 * Collects data in memory, writes it to a temporary file beside the target and puts that file in
 * the target's place on Commit. The order of calls is Open, any number of Writes, then Commit. The
 * first failure sets m_failed, which is not cleared again, so a writer serves one attempt. Discard
 * is the common way out for failures and for the destructor.
 */
#include "platform/core/AtomicFileWriter.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr size_t kFlushThreshold = 64 * 1024;

// Shared by all writers in the process and in force until another value is set.
std::atomic<AtomicFileWriter::Fault> g_fault{AtomicFileWriter::Fault::None};

std::string FolderOf(const std::string& path);

// Where a chain of symbolic links ends, dangling or not: writing through a
// link that points to nothing yet creates the file it names. A chain that
// never ends (a loop) is left as it stands.
std::string ResolveLinks(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        char resolved[PATH_MAX];
        if (realpath(current.c_str(), resolved)) return resolved;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(current.c_str(), target.data(), target.size());
        // readlink cuts a long target without an error, so a full buffer may hold only part of the
        // path.
        if (length <= 0 || static_cast<size_t>(length) >= target.size()) return path;
        target.resize(static_cast<size_t>(length));
        const std::string folder = FolderOf(current);
        current = target.front() == '/' ? target : (folder == "/" ? "" : folder) + "/" + target;
    }
    return path;
}

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, const char* data, size_t size) {
    if (g_fault.load() == AtomicFileWriter::Fault::Write) {
        errno = ENOSPC;
        return false;
    }
    // write may take only part of the data, so the loop goes on with the rest. A result of 0
    // counts as failure, as it could otherwise repeat forever.
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The rename is an entry in the folder, and syncing the folder makes it last through a crash.
// Errors are ignored because the new file is already in place.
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
    // A short name of its own, whatever the length of the target's: a target
    // name of up to 255 bytes leaves room for it.
    const std::string stem = (folder == "/" ? "" : folder) + "/.quorvex-";
    std::random_device seed;
    std::mt19937_64 random(seed() ^ (static_cast<std::uint64_t>(getpid()) << 32));
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%012llx", static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        std::string candidate = stem + suffix + ".tmp";
        // O_EXCL refuses a name that exists, so no other file is overwritten; only such a clash
        // leads to another attempt.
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
        // Must follow fchown, which can clear the set-user and set-group bits.
        if (fchmod(m_fd, old.st_mode & 07777) != 0) {
            Discard();
            return false;
        }
    }
    return true;
}

// True may only mean that the data was buffered; a full disk can first show up in Commit.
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
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    const bool synced = g_fault.load() != Fault::Sync && fsync(m_fd) == 0;
    const bool closed = close(m_fd) == 0;
    // Cleared whatever close returned, so that Discard does not close the descriptor again.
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

// Can be called repeatedly, since the descriptor and the name are reset once dealt with.
void AtomicFileWriter::Discard() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty()) unlink(m_temporary.c_str());
    m_temporary.clear();
    m_failed = true;
}

}  // namespace platform
