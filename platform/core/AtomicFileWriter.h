// Replaces a file so that it is never seen half-written: the new contents go
// to a temporary file in the same folder, are flushed to disk and then renamed
// over the old file, whose permissions (and, where allowed, owner) they take
// over. Until Commit succeeds the old file is untouched; a writer that is
// destroyed without a successful Commit removes its temporary file.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::string& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file; false when the folder does not allow it.
    bool Open();
    // Buffered; a failed write makes every later call and Commit fail.
    bool Write(std::string_view data);
    bool Commit();

    // The path written to: symbolic links are followed, so a linked file is
    // replaced where it lives.
    const std::string& TargetPath() const { return m_target; }
    const std::string& TemporaryPath() const { return m_temporary; }

    // For tests: makes the next writers fail at one step, as a full disk or a
    // broken folder would.
    enum class Fault { None, Write, Sync, Rename };
    static void InjectFaultForTesting(Fault fault);

private:
    bool Flush();
    void Discard();

    std::string m_target;
    std::string m_temporary;
    std::string m_pending;
    int m_fd = -1;
    bool m_failed = false;
    bool m_committed = false;
};

}  // namespace platform
