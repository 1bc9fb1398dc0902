// The two fonts the chart draws with, both Arial: the plain one of titles and
// labels, and the bold one of the legend.
#pragma once

#include "CFont.h"

inline void CreateLabelFont(CFont& font, int height, int escapement = 0) {
    font.CreateFont(height, 0, escapement, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                    CLIP_TT_ALWAYS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
}

inline void CreateLegendFont(CFont& font, int height) {
    font.CreateFont(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN, "Arial");
}
