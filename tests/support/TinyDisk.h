// A small tmpfs of a test's own, for a real full or read-only disk; needs root
// (Mounted() says whether it could be made).
#pragma once

#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace fixtures {

class TinyDisk {
public:
    explicit TinyDisk(const std::string& folder) : m_folder(folder) {
        std::filesystem::create_directories(folder);
        m_mounted = geteuid() == 0 && mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k,mode=0755") == 0;
    }
    ~TinyDisk() {
        if (m_mounted) umount2(m_folder.c_str(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;
    bool Mounted() const { return m_mounted; }
    bool MakeReadOnly() {
        return mount("tmpfs", m_folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k,mode=0755") == 0;
    }

private:
    std::string m_folder;
    bool m_mounted = false;
};

}  // namespace fixtures
