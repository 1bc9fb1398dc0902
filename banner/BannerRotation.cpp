#include "banner/BannerRotation.h"

#include <cstdint>
#include <cstdlib>

#include "banner/BannerFiles.h"
#include "banner/BannerList.h"
#include "banner/StringTokenizer.h"
#include "platform/core/PathLimits.h"
#include "platform/user/window/Accessibility.h"
#include "util/PathHelpers.h"

namespace {

// Field numbers of a banner line, counted from 1.
constexpr int kPictureField = 2;
constexpr int kAddressField = 3;
constexpr int kDisplayTimeField = 4;
constexpr int kToolTipField = 6;

const CString& Field(const c_StringTokenizer& fields, int number) {
    static const CString none;
    return number <= fields.m_arrTokens.GetSize() ? fields.m_arrTokens[number - 1] : none;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

LONG ReadDecimalLong(const char* text) {
    if (!text) return 0;
    while (IsSpace(*text)) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;  // beyond every LONG
    std::int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        if (value < kLimit) value = value * 10 + (*text - '0');
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<LONG>(value);
}

void ShowRandomBanner(CWnd* dialog, CPicStatic& picture, CToolTipCtrl* toolTip) {
    const int count = g_arrBanners.GetSize();
    if (count <= 0) return;
    g_nBannerIndex = std::rand() % count;
    CString line = g_arrBanners[g_nBannerIndex];
    const c_StringTokenizer fields(line, ';', TRUE, FALSE);

    // The program's folder as CSysInfo has it, without the screen and locale
    // questions CSysInfo also asks (this runs every display time, down to 10 ms).
    char moduleDir[MAX_PATH] = "";
    GetModuleDirectory(moduleDir);
    const CString path = BannerPicturePath(moduleDir, Field(fields, kPictureField));
    if (!path.IsEmpty() && FileExists(path) && IsRegularFileOfAtMost(path, SIZE_MAX)) {
        picture.ReplacePicture(path);
        picture.m_strBannerUrl = Field(fields, kAddressField);
        if (toolTip) toolTip->UpdateTipText(Field(fields, kToolTipField), dialog, kBannerToolId);
        // A picture says nothing to a screen reader: it speaks the tooltip.
        SetAccessibleName(&picture, Field(fields, kToolTipField));
    }

    if (count == 1 || !dialog) return;
    // A negative time becomes a huge unsigned interval, as SetTimer receives it.
    const LONG delay = ReadDecimalLong(Field(fields, kDisplayTimeField));
    dialog->SetTimer(kBannerTimerId, static_cast<UINT>(delay), nullptr);
}
