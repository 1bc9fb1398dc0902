// The two fonts the chart draws with, both Arial: the plain one of titles and
// labels, and the bold one of the legend; and the scope that draws label text.
#pragma once

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/DCStateGuard.h"
#include "platform/gdi/SelectionGuard.h"

inline void CreateLabelFont(CFont& font, int height, int escapement = 0) {
    font.CreateFont(height, 0, escapement, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                    CLIP_TT_ALWAYS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
}

inline void CreateLegendFont(CFont& font, int height) {
    font.CreateFont(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN, "Arial");
}

// Black text on a transparent background in the label font, for one scope: the
// device context gets its font, colour and mode back when the scope ends.
class [[nodiscard]] LabelTextScope {
public:
    LabelTextScope(CDC& dc, int height) : m_keepState(dc), m_useFont(Prepared(dc, m_font, height), m_font) {}

private:
    static CDC& Prepared(CDC& dc, CFont& font, int height) {
        CreateLabelFont(font, height);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        return dc;
    }

    // Destroyed in reverse: the font is deselected, the state restored, then the font deleted.
    CFont m_font;
    DCStateGuard m_keepState;
    SelectionGuard<CFont> m_useFont;
};
