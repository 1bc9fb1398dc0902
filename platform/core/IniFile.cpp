/*
 * Reads and rewrites profile files in a single pass over their lines. ForEachLine feeds each line
 * through Classify and hands the result to a visitor: ReadValue's stops at the first matching
 * entry, WriteValue's passes everything to a Rewriter that copies, replaces or leaves out lines.
 * The rewritten text goes to an AtomicFileWriter and takes effect only at Commit, so Finish has to
 * run after the last line and before it.
 */
#include "platform/core/IniFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/AtomicFileWriter.h"
#include "platform/core/LineReader.h"
#include "platform/core/RegularFile.h"

namespace platform::ini {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Strips spaces and tabs only. The result is a view into the argument's storage, empty when
// nothing else is there.
std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Folds ASCII letters only, whatever the locale; bytes of multi-byte UTF-8 characters pass
// unchanged, so accented letters must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Owns one descriptor and closes it at scope end. A negative value is allowed and means there is
// nothing to close.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

enum class OpenResult { Opened, Missing, Failed };

// Only regular files are profiles: a folder, a pipe or a device never is read
// (a pipe would block the program).
OpenResult OpenProfile(const std::string& path, int& fd) {
    fd = OpenRegularFileForReading(path.c_str());
    if (fd >= 0) return OpenResult::Opened;
    // errno still belongs to the open call above; nothing may be called in between.
    return errno == ENOENT ? OpenResult::Missing : OpenResult::Failed;
}

// Walks a profile's lines, classified, with the BOM of the first line removed.
template <class Visit>
bool ForEachLine(int fd, Visit&& visit) {
    LineReader reader(fd, kMaxLineBytes);
    std::string raw;
    bool tooLong = false;
    bool first = true;
    while (reader.Next(raw, tooLong)) {
        std::string_view text(raw);
        if (first && text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
        first = false;
        // An overlong line arrives cut, and its front part could look like a valid entry, so it is
        // not classified at all.
        const Line line = tooLong ? Line{LineKind::Garbage, {}, {}} : Classify(text);
        if (!visit(line)) return true;
    }
    // Next also returns false on a read error; only a true end of file counts as success. A
    // visitor that stops early is a success too.
    return !reader.Failed();
}

// Copies the readable lines of a profile while setting or removing one entry
// or one section. A blank line goes before every section but the first.
class Rewriter {
public:
    // Section, key and value are kept as views, so their text must outlive the rewriter. No key
    // means the section is removed, a key without value that the entry is removed.
    Rewriter(AtomicFileWriter& writer, std::string_view section, std::optional<std::string_view> key,
             std::optional<std::string_view> value)
        : m_writer(writer), m_section(section), m_key(key), m_value(value) {}

    void Take(const Line& line) {
        switch (line.kind) {
        case LineKind::Section:
            // Must come before m_inTarget changes: a key not met in the target section is added at
            // that section's end, ahead of the next header.
            PlaceIfLeavingTarget();
            m_inAnySection = true;
            m_inTarget = NamesEqual(line.name, m_section);
            if (!Dropping()) Header(line.name);
            break;
        case LineKind::Entry:
            if (!m_inAnySection || Dropping()) break;
            // m_key is set here: inside the target section without a key, Dropping() has already
            // left the case.
            if (m_inTarget && NamesEqual(line.name, *m_key)) {
                // Later duplicates could never be read; they go.
                if (Setting() && !m_placed) Place(line.name);
                break;
            }
            // The key was trimmed but the value is kept as read, so " a = 1" is written back as
            // "a= 1".
            Entry(line.name, line.value);
            break;
        case LineKind::Comment:
            // Comments before the first section are kept, unlike entries there; those of a removed
            // section go with it.
            if (!Dropping()) Emit(line.value);
            break;
        case LineKind::Blank:
        case LineKind::Garbage: break;
        }
    }

    void Finish() {
        PlaceIfLeavingTarget();
        // Reached when the file has no such section, or did not exist: section and entry are
        // appended at the end.
        if (Setting() && !m_placed) {
            Header(m_section);
            Place(*m_key);
        }
    }

private:
    bool Setting() const { return m_key && m_value; }
    bool Dropping() const { return m_inTarget && !m_key; }

    void PlaceIfLeavingTarget() {
        if (m_inTarget && Setting() && !m_placed) Place(*m_key);
    }
    void Place(std::string_view name) {
        m_placed = true;
        Entry(name, *m_value);
    }
    void Header(std::string_view name) {
        // Take discards the blank lines it reads, so this one does not pile up over repeated
        // rewrites.
        if (m_wroteAnything) Emit("");
        m_line.assign("[");
        m_line.append(name);
        m_line += ']';
        Emit(m_line);
    }
    void Entry(std::string_view name, std::string_view value) {
        m_line.assign(name);
        m_line += '=';
        m_line.append(value);
        Emit(m_line);
    }
    void Emit(std::string_view text) {
        m_wroteAnything = true;
        m_writer.Write(text);
        m_writer.Write("\n");
    }

    AtomicFileWriter& m_writer;
    std::string_view m_section;
    std::optional<std::string_view> m_key;
    std::optional<std::string_view> m_value;
    std::string m_line;
    bool m_inAnySection = false;
    bool m_inTarget = false;
    bool m_placed = false;
    bool m_wroteAnything = false;
};

}  // namespace

// The views in the result point into raw and are valid only as long as its storage is unchanged.
Line Classify(std::string_view raw) {
    // Every CR before the line end goes, so a rewritten line reads the same.
    while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (raw.find('\0') != std::string_view::npos) return {LineKind::Garbage, {}, {}};
    const std::string_view text = TrimBlanks(raw);
    if (text.empty()) return {LineKind::Blank, {}, {}};
    if (text.front() == ';') return {LineKind::Comment, {}, text};
    if (text.front() == '[') {
        // Text after the first "]" is ignored: "[A] x" is section "A".
        const size_t close = text.find(']');
        if (close == std::string_view::npos) return {LineKind::Garbage, {}, {}};
        return {LineKind::Section, TrimBlanks(text.substr(1, close - 1)), {}};
    }
    // The split uses the untrimmed line so that the value keeps its blanks: "a = 1 " gives key "a"
    // and value " 1 ".
    const size_t equals = raw.find('=');
    if (equals == std::string_view::npos) return {LineKind::Garbage, {}, {}};
    const std::string_view key = TrimBlanks(raw.substr(0, equals));
    if (key.empty()) return {LineKind::Garbage, {}, {}};
    return {LineKind::Entry, key, raw.substr(equals + 1)};
}

bool NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool IsWritableSection(std::string_view section) {
    return !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

bool IsWritableKey(std::string_view key) {
    const std::string_view name = TrimBlanks(key);
    // A name starting with "[" or ";" would be read back as a header or a comment. The test uses
    // the trimmed name because Classify skips leading blanks as well.
    return !name.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos && name.front() != '[' &&
           name.front() != ';';
}

bool IsWritableValue(std::string_view value) { return !HasLineBreak(value); }

std::optional<std::string> ReadValue(const std::string& path, std::string_view section, std::string_view key) {
    int raw = -1;
    if (OpenProfile(path, raw) != OpenResult::Opened) return std::nullopt;
    const FileDescriptor fd(raw);
    // Classify returns trimmed names, so the names searched for are trimmed to match.
    section = TrimBlanks(section);
    key = TrimBlanks(key);

    std::optional<std::string> found;
    bool inSection = false;
    ForEachLine(fd.get(), [&](const Line& line) {
        if (line.kind == LineKind::Section) {
            // A section that appears twice is searched in both places; the first matching entry in
            // file order wins.
            inSection = NamesEqual(line.name, section);
        } else if (line.kind == LineKind::Entry && inSection && NamesEqual(line.name, key)) {
            found = std::string(line.value);
            return false;
        }
        return true;
    });
    return found;
}

bool WriteValue(const std::string& path, std::string_view section, std::optional<std::string_view> key,
                std::optional<std::string_view> value) {
    if (!IsWritableSection(section) || (key && !IsWritableKey(*key)) || (value && !IsWritableValue(*value)))
        return false;
    section = TrimBlanks(section);
    if (key) key = TrimBlanks(*key);
    const bool setting = key && value;
    // The 1 is the "=". A longer line would be dropped as garbage at the next read: a 4-byte key
    // leaves 1048576 - 5 = 1048571 bytes for the value.
    if (setting && key->size() + 1 + value->size() > kMaxLineBytes) return false;

    AtomicFileWriter writer(path);
    int raw = -1;
    const OpenResult opened = OpenProfile(writer.TargetPath(), raw);
    if (opened == OpenResult::Failed) return false;  // unreadable: never replace what cannot be kept
    Rewriter rewriter(writer, section, key, value);
    {
        // Closed before the commit: Windows renames nothing over a file still open.
        const FileDescriptor fd(raw);
        if (opened == OpenResult::Missing && !setting) return true;  // nothing to remove
        if (!writer.Open()) return false;
        // The visitor never stops early, so false can only mean a read error, and the function
        // leaves without committing a partial copy.
        if (opened == OpenResult::Opened && !ForEachLine(fd.get(), [&rewriter](const Line& line) {
                rewriter.Take(line);
                return true;
            }))
            return false;
    }
    // The last section has no header after it to trigger the placing, so a pending entry is
    // written here.
    rewriter.Finish();
    return writer.Commit();
}

}  // namespace platform::ini
