// Any profile file can be read, and a write turns it into a clean profile
// that keeps what was readable and holds the new value.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/core/IniFile.h"
#include "platform/core/Profile.h"

namespace {

// Global because the exit handler takes no arguments; it is built before the handler is
// registered, so it still exists when the handler runs.
std::string g_folder;

void RemoveFolder() { std::filesystem::remove_all(g_folder); }

const std::string& ProfileFile() {
    // The initializer runs once, so each input of a process overwrites the same file.
    static const std::string path = [] {
        std::string pattern = "/tmp/quorvex-fuzz-profile-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        g_folder = pattern;
        std::atexit(RemoveFolder);
        return g_folder + "/fuzz.INI";
    }();
    return path;
}

std::string Read(const char* section, const char* key) {
    char buffer[4096];
    // An absent key gives this marker, which an empty value does not, so a key that vanishes or
    // appears is noticed.
    GetPrivateProfileStringA(section, key, "\x01missing", buffer, sizeof buffer, ProfileFile().c_str());
    return buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = ProfileFile();
    {
        // The enclosing block closes the stream, so the bytes have left its buffer before the
        // first read.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Read before the write, as the reference for what it must leave alone; a missing key has to
    // stay missing.
    const std::string cost = Read("MAIN", "kosten");
    const std::string other = Read("Other", "x");

    if (!WritePrivateProfileStringA("MAIN", "preis", "1", path.c_str())) __builtin_trap();
    if (Read("MAIN", "preis") != "1") __builtin_trap();
    if (Read("MAIN", "kosten") != cost || Read("Other", "x") != other) __builtin_trap();

    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        if (platform::ini::Classify(line).kind == platform::ini::LineKind::Garbage) __builtin_trap();
    return 0;
}
