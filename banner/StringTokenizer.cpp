/*
 * Optionally trims the source and merges delimiter runs, then walks the text once and closes a
 * token at each delimiter. The constructor does the preparation and leaves the cutting to Split,
 * which adds to whatever tokens are already there.
 */
#include "banner/StringTokenizer.h"

c_StringTokenizer::c_StringTokenizer(CString& source, char delimiter, BOOL trim, BOOL collapse) {
    if (trim) source.Trim();
    CString copy = source;
    if (collapse && !copy.IsEmpty()) {
        std::string rebuilt;
        rebuilt.reserve(copy.str().size());
        bool afterDelimiter = true;  // a delimiter at the very start goes too
        for (const char* c = copy.GetString(); *c; ++c) {
            const bool isDelimiter = *c == delimiter;
            // ";;a;;b" becomes "a;b", while "a;;" becomes "a;" and so still ends in an empty
            // token.
            if (!(isDelimiter && afterDelimiter)) rebuilt += *c;
            afterDelimiter = isDelimiter;
        }
        copy = CString(std::move(rebuilt));
    }
    Split(copy, delimiter, trim);
}

c_StringTokenizer::~c_StringTokenizer() = default;

void c_StringTokenizer::Split(const CString& text, char delimiter, BOOL trim) {
    std::string token;
    bool endedWithDelimiter = false;
    for (const char* c = text.GetString(); *c; ++c) {
        if (*c != delimiter) {
            token += *c;
            endedWithDelimiter = false;
            continue;
        }
        CString finished(std::move(token));
        if (trim) finished.Trim(' ');
        m_arrTokens.Add(finished);
        // A moved-from string has no specified content, so it is emptied before the next token
        // grows in it.
        token.clear();
        endedWithDelimiter = true;
    }
    CString last(std::move(token));
    if (trim) last.Trim(' ');
    if (!last.IsEmpty() || endedWithDelimiter) m_arrTokens.Add(last);
}
