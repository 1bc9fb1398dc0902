// Logical fonts made into Qt fonts once: each logical font gets its own Qt
// font whatever was asked before it, also once the kept ones were let go, and
// bytes after a face name's end do not make another font.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "platform/gdi/CFont.h"
#include "platform/gdi/qt/FontMapping.h"
#include "platform/gdi/qt/ResolvedFonts.h"

namespace {

using platform::qt::FontFromLogFont;
using platform::qt::ResolveFont;

LOGFONT Font(const char* face, int height, int weight, int escapement = 0) {
    LOGFONT logFont{};
    logFont.lfHeight = height;
    logFont.lfWeight = weight;
    logFont.lfEscapement = escapement;
    SetFaceName(logFont, face);
    return logFont;
}

void ExpectMadeFrom(const LOGFONT& logFont) {
    const QFont expected = FontFromLogFont(logFont);
    const platform::qt::ResolvedFont& resolved = ResolveFont(logFont);
    EXPECT_EQ(resolved.font, expected) << logFont.lfFaceName << " " << logFont.lfHeight;
    EXPECT_EQ(resolved.id, platform::qt::FontIdOf(expected));
    EXPECT_EQ(resolved.ascent, QFontMetrics(expected).ascent());
    EXPECT_EQ(resolved.height, QFontMetrics(expected).height());
}

TEST(ResolvedFonts, EachLogicalFontGetsItsOwnFont) {
    const std::vector<LOGFONT> fonts{Font("Arial", -11, FW_NORMAL),
                                     Font("Arial", -11, FW_BOLD),
                                     Font("Arial", 11, FW_NORMAL),
                                     Font("MS Sans Serif", -11, FW_NORMAL),
                                     Font("Times New Roman", -14, FW_NORMAL),
                                     Font("Arial", -11, FW_NORMAL, 900)};
    for (int round = 0; round < 2; ++round)
        for (const LOGFONT& logFont : fonts) ExpectMadeFrom(logFont);
    // More fonts than are kept, then the first ones again.
    for (int height = 6; height < 100; ++height) ExpectMadeFrom(Font("Arial", -height, FW_NORMAL));
    for (const LOGFONT& logFont : fonts) ExpectMadeFrom(logFont);
}

TEST(ResolvedFonts, BytesAfterTheFaceNameMakeNoOtherFont) {
    LOGFONT clean = Font("Arial", -13, FW_NORMAL);
    LOGFONT noisy = clean;
    std::memset(noisy.lfFaceName + 6, 'x', sizeof noisy.lfFaceName - 7);
    noisy.lfFaceName[sizeof noisy.lfFaceName - 1] = '\0';
    const platform::qt::FontId id = ResolveFont(clean).id;
    EXPECT_EQ(ResolveFont(noisy).id, id);
    EXPECT_EQ(ResolveFont(noisy).font, FontFromLogFont(clean));
}

}  // namespace
