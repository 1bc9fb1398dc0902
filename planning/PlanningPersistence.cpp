/*
 * Moves the planning window's texts and corner between memory and the program's profile. Values
 * are written as they are and checked only when read back, each text on its own but the two
 * coordinates as a pair. Without an application object, restoring yields empty results and saving
 * does nothing.
 */
#include "planning/PlanningPersistence.h"

#include <charconv>
#include <string_view>

#include "platform/user/shell/CWinApp.h"
#include "platform/user/window/SystemMetrics.h"

namespace {

// These names are the stored format: after renaming one, values saved earlier are no longer found.
constexpr const char* kSection = "PLANUNG";
constexpr const char* kPlanQuantityKey = "planmenge";
constexpr const char* kTargetProfitKey = "zielgewinn";
constexpr const char* kNameKey = "bezeichnung";
constexpr const char* kLeftKey = "fensterx";
constexpr const char* kTopKey = "fenstery";
// A window whose corner lies this close to a screen's edge can still be grabbed.
constexpr int kGrabMargin = 40;

// Whole UTF-8 sequences and no control characters: what a field can hold.
bool IsFieldText(std::string_view text) {
    // Each pass checks one whole sequence and then skips its length, so i stands on a lead byte
    // every time. Tabs and line breaks fail too, being below 0x20; an empty text passes.
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x20 || lead == 0x7F) return false;
        size_t length = 1;
        if (lead >= 0xF0 && lead <= 0xF4) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0x80) return false;
        // Keeps the reads of text[i + k] inside the text: a lone 0xC3 at the end needs two bytes
        // and is refused here.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        // No overlong three- and four-byte forms, no surrogates, nothing past U+10FFFF.
        const auto second = length > 1 ? static_cast<unsigned char>(text[i + 1]) : 0;
        // For example ED A0 80 would be the surrogate U+D800 and is refused by its second byte.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
            (lead == 0xF4 && second >= 0x90))
            return false;
        i += length;
    }
    return true;
}

// One bad byte discards the whole text, and a missing key gives the same empty result.
CString FieldText(CWinApp* app, const char* key) {
    const CString text = app->GetProfileString(kSection, key, "");
    return IsFieldText(text.str()) ? text : CString();
}

// The number must fill the whole text: "12px" stops before the end and "" or an overflowing value
// sets the error, so all give nullopt. A minus sign is accepted, which screens left of or above
// the primary one need.
std::optional<int> WholeNumber(const CString& text) {
    const std::string_view digits = text.str();
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return value;
}

// With a single 1920 x 1080 screen at 0,0, x may run from -40 to 1880 and y from 0 to 1040. The
// top has no margin, because a corner above it would put the title bar out of reach.
bool OnAScreen(CPoint corner) {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (width <= 0 || height <= 0) return false;
    return corner.x >= left - kGrabMargin && corner.x <= left + width - kGrabMargin && corner.y >= top &&
           corner.y <= top + height - kGrabMargin;
}

}  // namespace

PlanningTexts RestorePlanningTexts() {
    CWinApp* app = AfxGetApp();
    if (!app) return {};
    // The order must follow the fields of PlanningTexts; all three are CString, so a swap would
    // still compile.
    return {FieldText(app, kPlanQuantityKey), FieldText(app, kTargetProfitKey), FieldText(app, kNameKey)};
}

std::optional<CPoint> RestorePlanningPlace() {
    CWinApp* app = AfxGetApp();
    if (!app) return std::nullopt;
    const std::optional<int> left = WholeNumber(app->GetProfileString(kSection, kLeftKey, ""));
    const std::optional<int> top = WholeNumber(app->GetProfileString(kSection, kTopKey, ""));
    if (!left || !top || !OnAScreen(CPoint(*left, *top))) return std::nullopt;
    return CPoint(*left, *top);
}

void SavePlanningTexts(const PlanningTexts& texts) {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    app->WriteProfileString(kSection, kPlanQuantityKey, texts.planQuantity);
    app->WriteProfileString(kSection, kTargetProfitKey, texts.targetProfit);
    app->WriteProfileString(kSection, kNameKey, texts.name);
}

void SavePlanning(const PlanningTexts& texts, CPoint place) {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    SavePlanningTexts(texts);
    CString number;
    // Plain decimal with an optional minus sign is the form WholeNumber reads back.
    number.Format("%d", place.x);
    app->WriteProfileString(kSection, kLeftKey, number);
    number.Format("%d", place.y);
    app->WriteProfileString(kSection, kTopKey, number);
}
