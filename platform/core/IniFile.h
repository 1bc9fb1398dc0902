// Files in the Windows profile format: "[SECTION]" headers, then key=value
// lines. Section and key names match without regard to case; CRLF and LF line
// ends read the same. Files are streamed line by line, so a huge or binary
// file costs one pass and at most one line of memory.
//
// What counts as readable: section headers, key=value lines inside a section
// and ";" comments. Everything else (lines without "=", empty keys, lines
// holding NUL bytes, lines longer than kMaxLineBytes, entries before the first
// section) is ignored when reading and dropped when the file is rewritten.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ini {

constexpr size_t kMaxLineBytes = 1 << 20;

enum class LineKind { Blank, Comment, Section, Entry, Garbage };

struct Line {
    LineKind kind = LineKind::Blank;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // an entry's value as it stands after "="; a comment's text
};

// `raw` is one line without its "\n".
Line Classify(std::string_view raw);

bool NamesEqual(std::string_view a, std::string_view b);

// A valid section or key name for writing (no line breaks, no "]" in a
// section name, no "=" in a key, not empty).
bool IsWritableSection(std::string_view section);
bool IsWritableKey(std::string_view key);
bool IsWritableValue(std::string_view value);

// Reads one entry; nullopt when the file, the section or the key is missing.
std::optional<std::string> ReadValue(const std::string& path, std::string_view section, std::string_view key);

// Rewrites the file with the entry set (value), removed (no value) or the
// whole section removed (no key). The old file is replaced only when the new
// one is completely on disk; on any failure it stays as it was and false is
// returned.
bool WriteValue(const std::string& path, std::string_view section, std::optional<std::string_view> key,
                std::optional<std::string_view> value);

}  // namespace platform::ini
