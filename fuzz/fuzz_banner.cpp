// Any bytes can be a banner list: every accepted line is one trimmed line of
// valid UTF-8 with at least seven fields, and the tokenizer keeps its count
// of one token more than delimiters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "banner/BannerList.h"
#include "banner/BannerRotation.h"
#include "banner/StringTokenizer.h"
#include "platform/core/AnsiText.h"

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void CheckTokenizer(std::string_view bytes) {
    if (bytes.empty()) return;
    const char delimiter = bytes.front();
    // The tokenizer reads up to the first NUL.
    std::string_view rest = bytes.substr(1);
    rest = rest.substr(0, rest.find('\0'));
    const std::string text(rest);
    CString source(text);
    c_StringTokenizer plain(source, delimiter, FALSE, FALSE);
    if (source.str() != text) __builtin_trap();
    std::size_t delimiters = 0;
    for (const char c : text) delimiters += c == delimiter;
    const std::size_t expected = text.empty() ? 0 : delimiters + 1;
    if (static_cast<std::size_t>(plain.m_arrTokens.GetSize()) != expected) __builtin_trap();

    CString collapsedSource(text);
    c_StringTokenizer collapsed(collapsedSource, delimiter, FALSE, TRUE);
    // Collapsed, only the token after a final delimiter can be empty.
    for (int i = 0; i + 1 < collapsed.m_arrTokens.GetSize(); ++i)
        if (collapsed.m_arrTokens[i].IsEmpty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    CArray<CString, CString> list;
    AppendBannerLines(bytes, size, list);
    for (int i = 0; i < list.GetSize(); ++i) {
        CString line = list[i];
        const std::string& text = line.str();
        if (text.empty() || IsWhite(text.front()) || IsWhite(text.back())) __builtin_trap();
        if (text.find_first_of(std::string_view("\n\r\0", 3)) != std::string::npos) __builtin_trap();
        if (!platform::IsValidUtf8(text)) __builtin_trap();
        c_StringTokenizer fields(line, ';', TRUE, FALSE);
        if (fields.m_arrTokens.GetSize() < 7) __builtin_trap();
        (void)ReadDecimalLong(fields.m_arrTokens[3]);
    }
    CheckTokenizer(std::string_view(bytes, size));
    return 0;
}
