/*
 * Checks that a file is a regular one within a size limit, and joins a picture's relative name to
 * the program folder.
 */
#include "banner/BannerFiles.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "util/PathHelpers.h"

bool IsRegularFileOfAtMost(const char* path, std::size_t maxBytes) {
    if (!path) return false;
    std::error_code error;
    const std::filesystem::path file(path);
    if (!std::filesystem::is_regular_file(file, error) || error) return false;
    const auto size = std::filesystem::file_size(file, error);
    return !error && size <= maxBytes;
}

CString BannerPicturePath(const char* moduleDir, const CString& field) {
    std::string name = field.str();
    // Done before the split, so that "..\x" is recognised too.
    for (char& c : name)
        if (c == '\\') c = '/';
    std::size_t start = 0;
    // Looks at whole parts: "a/../b" returns an empty path, while "a..b" passes. The last part
    // ends at size(), which puts start past it and ends the loop.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return CString();
        start = end + 1;
    }
    CString path(moduleDir ? moduleDir : "");
    AddTrailingBackslash(path);
    return path + CString(std::move(name));
}
