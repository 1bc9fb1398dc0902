// Cuts a string into tokens at one delimiter character. Empty tokens between,
// before and after delimiters are kept; only an empty text, or (with trimming)
// a text of spaces only, gives no token.
#pragma once

#include "platform/core/CArray.h"
#include "platform/core/CString.h"
#include "platform/core/win_types.h"

class c_StringTokenizer {
public:
    // With `trim` the caller's `source` itself loses the white space at both
    // ends, and every token its spaces at both ends. With `collapse` runs of
    // delimiters count as one and leading delimiters are dropped.
    c_StringTokenizer(CString& source, char delimiter, BOOL trim, BOOL collapse);
    virtual ~c_StringTokenizer();

    // Appends the tokens of `text` (up to its first NUL) to m_arrTokens.
    void Split(const CString& text, char delimiter, BOOL trim);

    CArray<CString, CString> m_arrTokens;
};
