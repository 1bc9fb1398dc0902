// The framework's narrow string: UTF-8 bytes. Where the system counts, cuts
// or indexes characters (GetLength, Mid, Left, Right, Find) it counts whole
// UTF-8 characters, so a cut never splits a multi-byte sequence.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* text) : m_s(text ? text : "") {}
    CString(const char* text, int byteCount)
        : m_s(text ? std::string(text, static_cast<size_t>(byteCount)) : std::string()) {}
    CString(std::string_view text) : m_s(text) {}
    CString(const std::string& text) : m_s(text) {}
    CString(std::string&& text) : m_s(std::move(text)) {}
    CString(char ch, int repeat = 1) : m_s(static_cast<size_t>(repeat > 0 ? repeat : 0), ch) {}

    CString& operator=(const char* text) {
        m_s = text ? text : "";
        return *this;
    }
    CString& operator+=(const CString& o) {
        m_s += o.m_s;
        return *this;
    }
    CString& operator+=(const char* o) {
        if (o) m_s += o;
        return *this;
    }
    CString& operator+=(char ch) {
        m_s += ch;
        return *this;
    }

    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }

    // Length in characters; GetByteLength gives the bytes.
    int GetLength() const;
    int GetByteLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }

    // The layer's formatted printing: "%f" rounds as the described platform does (FormatText.h).
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    CString& Trim();
    CString& Trim(char ch);
    CString& Trim(const char* chars);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* chars);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* chars);

    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    // Character index of the first match at or after character `start`, or -1.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;

    CString& MakeLower();
    CString& MakeUpper();

    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;

    // Direct byte access for C-style fills: the buffer holds at least minBytes
    // bytes plus a terminator; ReleaseBuffer cuts at the terminator or at `bytes`.
    char* GetBuffer(int minBytes);
    void ReleaseBuffer(int bytes = -1);

    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_s != b.m_s; }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) {
        return CString((a ? std::string(a) : std::string()) + b.m_s);
    }
    friend CString operator+(const CString& a, char b) { return CString(a.m_s + b); }

private:
    std::string m_s;
};

namespace utf8 {
// Byte offset of character `index` in `text` (clamped to the text's size).
size_t ByteOffsetOfChar(std::string_view text, int index);
// Number of characters in `text`; a stray byte counts as one character.
int CharCount(std::string_view text);
// Longest prefix of `text` with at most maxBytes bytes that ends on a character boundary.
std::string_view PrefixWithinBytes(std::string_view text, size_t maxBytes);
// Copies `text` into a C buffer of `size` bytes, terminator included, cut on a
// character boundary; returns the bytes copied (0 for no buffer).
size_t CopyCut(std::string_view text, char* buffer, size_t size);
}  // namespace utf8
