/*
 * Stores text as raw bytes but takes and returns positions in UTF-8 characters. The utf8 helpers
 * walk the text from its start one sequence at a time, and Mid, Left, Right and Find use them to
 * turn character indexes into byte offsets, so these calls take time linear in the text. Trimming,
 * replacing, case mapping and comparison work directly on the bytes.
 */
#include "platform/core/CString.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/core/FormatText.h"

namespace utf8 {

static bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Needs pos < text.size(). The result is at least 1 even for a stray, malformed or cut-off
// sequence, which is what makes the callers' loops end: E2 82 AC gives 3, but E2 82 at the end of
// the text gives 1.
static size_t SequenceLength(std::string_view text, size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t want = 1;
    if (lead >= 0xC2 && lead <= 0xDF) want = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) want = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) want = 4;
    if (pos + want > text.size()) return 1;
    for (size_t i = 1; i < want; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[pos + i]))) return 1;
    return want;
}

size_t ByteOffsetOfChar(std::string_view text, int index) {
    size_t pos = 0;
    // An index of zero or less never enters the loop and gives offset 0.
    for (int i = 0; i < index && pos < text.size(); ++i) pos += SequenceLength(text, pos);
    return std::min(pos, text.size());
}

int CharCount(std::string_view text) {
    int count = 0;
    for (size_t pos = 0; pos < text.size(); pos += SequenceLength(text, pos)) ++count;
    return count;
}

std::string_view PrefixWithinBytes(std::string_view text, size_t maxBytes) {
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t len = SequenceLength(text, pos);
        // A character that would cross the limit is left out whole: a two-byte character with
        // maxBytes 1 gives an empty prefix.
        if (pos + len > maxBytes) break;
        pos += len;
    }
    return text.substr(0, pos);
}

size_t CopyCut(std::string_view text, char* buffer, size_t size) {
    if (!buffer || size == 0) return 0;
    // One byte is kept back for the terminator, so size 1 yields just an empty string.
    const std::string_view cut = PrefixWithinBytes(text, size - 1);
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!cut.empty()) std::memcpy(buffer, cut.data(), cut.size());
    buffer[cut.size()] = '\0';
    return cut.size();
}

}  // namespace utf8

namespace {
constexpr const char* kWhiteSpace = " \t\r\n\v\f";
}

int CString::GetLength() const { return utf8::CharCount(m_s); }

// The new text is complete before m_s is assigned, so arguments may point into this string's own
// bytes.
void CString::FormatV(const char* format, va_list args) { m_s = platform::FormatTextV(format, args); }

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
    // Formatting into a separate string keeps m_s unchanged while the arguments are read, so they
    // may point into it.
    CString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    m_s += tail.m_s;
}

CString& CString::TrimLeft(const char* chars) {
    const size_t first = m_s.find_first_not_of(chars);
    // Finding nothing outside the set means the whole string is trimmed away.
    m_s.erase(0, first == std::string::npos ? m_s.size() : first);
    return *this;
}

CString& CString::TrimRight(const char* chars) {
    const size_t last = m_s.find_last_not_of(chars);
    m_s.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CString& CString::Trim(const char* chars) { return TrimRight(chars).TrimLeft(chars); }
CString& CString::Trim() { return Trim(kWhiteSpace); }
CString& CString::Trim(char ch) {
    const char set[2] = {ch, 0};
    return Trim(set);
}
CString& CString::TrimLeft() { return TrimLeft(kWhiteSpace); }
CString& CString::TrimLeft(char ch) {
    const char set[2] = {ch, 0};
    return TrimLeft(set);
}
CString& CString::TrimRight() { return TrimRight(kWhiteSpace); }
CString& CString::TrimRight(char ch) {
    const char set[2] = {ch, 0};
    return TrimRight(set);
}

int CString::Replace(char oldCh, char newCh) {
    int count = 0;
    for (char& c : m_s)
        if (c == oldCh) {
            c = newCh;
            ++count;
        }
    return count;
}

// Scans left to right without overlap and never searches inserted text again: replacing "aa" by
// "b" in "aaa" gives "ba" and returns 1. A null newText deletes the matches.
int CString::Replace(const char* oldText, const char* newText) {
    if (!oldText || !*oldText) return 0;
    const std::string from(oldText);
    const std::string to(newText ? newText : "");
    std::string out;
    int count = 0;
    size_t pos = 0;
    for (size_t hit; (hit = m_s.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        out.append(m_s, pos, hit - pos);
        out += to;
        ++count;
    }
    out.append(m_s, pos, std::string::npos);
    m_s = std::move(out);
    return count;
}

int CString::Remove(char ch) {
    const auto before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return static_cast<int>(before - m_s.size());
}

CString CString::Mid(int first) const {
    // The offset is at most the byte size, so substr returns an empty view past the end instead of
    // throwing.
    return CString(std::string_view(m_s).substr(utf8::ByteOffsetOfChar(m_s, std::max(first, 0))));
}

CString CString::Mid(int first, int count) const {
    const size_t from = utf8::ByteOffsetOfChar(m_s, std::max(first, 0));
    const std::string_view rest = std::string_view(m_s).substr(from);
    // The second offset is measured from `rest`, not from the start of the string. For "aéb",
    // Mid(1, 1) skips one byte, then takes the two bytes of "é".
    return CString(rest.substr(0, utf8::ByteOffsetOfChar(rest, std::max(count, 0))));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
    const int length = GetLength();
    // A negative count gives an empty string, one beyond the length gives the whole string.
    count = std::clamp(count, 0, length);
    return Mid(length - count);
}

int CString::Find(char ch, int start) const {
    const char sub[2] = {ch, 0};
    return Find(sub, start);
}

int CString::Find(const char* sub, int start) const {
    if (!sub) return -1;
    const size_t from = utf8::ByteOffsetOfChar(m_s, std::max(start, 0));
    const size_t hit = m_s.find(sub, from);
    if (hit == std::string::npos) return -1;
    // The byte position of the hit is turned back into a character index: "b" in "éb" is found at
    // byte 2 and reported as 1.
    return utf8::CharCount(std::string_view(m_s).substr(0, hit));
}

CString& CString::MakeLower() {
    // The cast to unsigned char is required, as tolower is undefined for negative values other
    // than EOF.
    for (char& c : m_s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeUpper() {
    for (char& c : m_s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return *this;
}

// Stops at the first zero byte, unlike operator== on two CStrings, which compares the full
// contents. Null compares as an empty string.
int CString::Compare(const char* other) const { return std::strcmp(m_s.c_str(), other ? other : ""); }

int CString::CompareNoCase(const char* other) const { return strcasecmp(m_s.c_str(), other ? other : ""); }

// Grows the string but never shrinks it. Until ReleaseBuffer is called, the length includes the
// added zero bytes.
char* CString::GetBuffer(int minBytes) {
    if (minBytes > 0 && m_s.size() < static_cast<size_t>(minBytes)) m_s.resize(static_cast<size_t>(minBytes));
    return m_s.data();
}

void CString::ReleaseBuffer(int bytes) {
    // The string's own terminator bounds the scan even when the caller filled every byte.
    if (bytes < 0) m_s.resize(std::strlen(m_s.c_str()));
    else m_s.resize(std::min(static_cast<size_t>(bytes), m_s.size()));
}
