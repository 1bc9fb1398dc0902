/*
 * Moves calculations between disk and memory and leaves their text to ParseCalculation and
 * CalculationText. Reading opens the path first and judges the open descriptor, so that the checks
 * and the bytes concern the same file. Writing judges the path by its status and access rights,
 * then hands the whole text to one AtomicFileWriter. Failures come back as status values, with
 * errno where the status has no error of its own for it.
 */
#include "files/CalculationFile.h"

#include <cerrno>

#include "platform/core/AtomicFileWriter.h"
#include "platform/core/FileCalls.h"

namespace {

// Closes on every return of the reader. It cannot be copied, as two owners would close the same
// number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

CalculationStatus SystemFailure(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: return {CalculationError::NotFound, 0, {}, 0};
    case EACCES:
    case EPERM: return {CalculationError::NoPermission, 0, {}, 0};
    case EISDIR: return {CalculationError::Folder, 0, {}, 0};
    default: return {CalculationError::ReadFailed, 0, {}, error};
    }
}

}  // namespace

CalculationStatus ReadCalculationFile(const std::string& path, Calculation& calculation) {
    // Non-blocking, or the open of a FIFO would wait for a writer.
    const Descriptor fd(platform::OpenPath(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) return SystemFailure(errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return SystemFailure(errno);
    if (S_ISDIR(info.st_mode)) return {CalculationError::Folder, 0, {}, 0};
    if (!S_ISREG(info.st_mode)) return {CalculationError::NotRegularFile, 0, {}, 0};
    if (static_cast<unsigned long long>(info.st_size) > kMaxCalculationBytes)
        return {CalculationError::TooLarge, 0, {}, 0};
    // The flag serves the open alone; the loop below retries only EINTR, so an EAGAIN would end as
    // ReadFailed.
    if (!platform::MakeBlocking(fd.get())) return SystemFailure(errno);

    // One byte more than allowed tells a file that grew since fstat.
    std::string bytes(kMaxCalculationBytes + 1, '\0');
    size_t used = 0;
    // One read may bring fewer bytes than asked for, so the loop goes on until the end of the
    // file, an error or a full buffer.
    while (used < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return SystemFailure(errno);
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    if (used > kMaxCalculationBytes) return {CalculationError::TooLarge, 0, {}, 0};
    bytes.resize(used);
    return ParseCalculation(bytes, calculation);
}

SaveStatus WriteCalculationFile(const std::string& path, const Calculation& calculation) {
    struct stat info {};
    const bool exists = platform::StatPath(path.c_str(), info) == 0;
    const bool olderFile = exists && S_ISREG(info.st_mode);
    if (exists) {
        if (S_ISDIR(info.st_mode)) return {SaveError::System, EISDIR, false};
        if (!S_ISREG(info.st_mode)) return {SaveError::NotRegularFile, 0, false};
        // Root may write anywhere; a file its owner made read-only still stays.
        if ((info.st_mode & 0222) == 0) return {SaveError::ReadOnlyFile, 0, true};
        if (platform::AccessPath(path.c_str(), W_OK) != 0)
            return errno == EACCES ? SaveStatus{SaveError::ReadOnlyFile, 0, true}
                                   : SaveStatus{SaveError::System, errno, true};
    }
    platform::AtomicFileWriter writer(path);
    // Cleared so that a step failing without setting errno is reported as EIO, not with a number
    // left from an earlier call.
    errno = 0;
    if (writer.Open() && writer.Write(CalculationText(calculation)) && writer.Commit()) return {};
    return {SaveError::System, errno != 0 ? errno : EIO, olderFile};
}
