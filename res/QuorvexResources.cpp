#include "res/QuorvexResources.h"

#include "res/IconArt.h"
#include "res/InputLabels.h"
#include "res/Settings.h"
#include "res/resource.h"

namespace {

constexpr DWORD kEditStyle = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL;
constexpr DWORD kButtonStyle = WS_VISIBLE | WS_TABSTOP;

using K = DialogItemKind;

// Template order is tab order and Z order.
const DialogItemTemplate kMainDialogItems[] = {
    {K::Edit, IDC_PRICE, "", 168, 68, 58, 14, kEditStyle, 0},
    {K::Edit, IDC_COST, "", 168, 85, 58, 14, kEditStyle, 0},
    {K::Edit, IDC_FIXED_COSTS, "", 168, 101, 58, 14, kEditStyle, 0},
    {K::Edit, IDC_PRICE_CHANGE, "", 168, 117, 58, 14, kEditStyle, 0},
    {K::PushButton, IDC_PRICE_DECREASE, "Preissenkung...", 231, 117, 57, 14, kButtonStyle, 0},
    {K::PushButton, IDC_PRICE_INCREASE, "Preiserhöhung..", 292, 117, 57, 14, kButtonStyle, 0},
    {K::PushButton, IDCANCEL, "Beenden", 183, 353, 50, 14, kButtonStyle, 0},
    {K::Button, IDC_LINK_HOMEPAGE, "", 32, 10, 100, 14, WS_VISIBLE, 0},
    {K::Static, IDC_STATIC, "Einfach weniger zahlen: Versicherungsvergleich bei", 89, 33, 168, 8, 0, 0},
    {K::Button, IDC_LINK_PARTNER, "Button1", 255, 32, 60, 9, WS_TABSTOP, 0},
    {K::Static, IDC_STATIC, input_labels::kPrice, 81, 71, 71, 8, WS_VISIBLE, 0},
    {K::Static, IDC_STATIC, input_labels::kCost, 81, 87, 47, 8, WS_VISIBLE, 0},
    {K::PushButton, IDOK, "Beenden", 55, 312, 50, 14, WS_TABSTOP, 0},
    {K::Icon, IDC_STATIC, "", 7, 7, 21, 20, WS_VISIBLE, 0, IDR_MAINFRAME},
    {K::GroupBox, IDC_STATIC, "Berechnung:", 72, 53, 289, 85, WS_VISIBLE, 0},
    {K::Static, IDC_STATIC, input_labels::kFixedCosts, 81, 102, 33, 8, WS_VISIBLE, 0},
    {K::Static, IDC_STATIC, input_labels::kPriceChange, 81, 119, 76, 8, WS_VISIBLE, 0},
    {K::Edit, IDC_CHART_AREA, "", 80, 143, 273, 150, WS_VISIBLE | WS_BORDER, 0},
    {K::GroupBox, IDC_STATIC, "", 72, 298, 289, 44, WS_VISIBLE, 0},
    {K::Button, IDC_LINK_DEVELOPER, "", 188, 314, 58, 9, WS_VISIBLE, 0},
    {K::StaticCentered, IDC_STATIC, settings::kCreditLine, 82, 305, 237, 9, WS_VISIBLE, 0},
    {K::Static, IDC_STATIC, settings::kDeveloperCompany, 134, 316, 52, 8, WS_VISIBLE, 0},
    {K::StaticCentered, IDC_STATIC, input_labels::kDisclaimer, 77, 331, 248, 8, WS_VISIBLE, 0},
    {K::Static, IDC_BANNER, "Static", 7, 34, 58, 334, WS_VISIBLE, WS_EX_CLIENTEDGE},
};

const DialogItemTemplate kAboutItems[] = {
    {K::Icon, IDC_STATIC, "", 11, 17, 20, 20, WS_VISIBLE, 0, IDR_MAINFRAME},
    {K::Static, IDC_STATIC, "Quorvex Version 1.0", 40, 10, 119, 8, WS_VISIBLE | SS_NOPREFIX, 0},
    {K::Static, IDC_STATIC, settings::kRightsNotice, 40, 24, 175, 8, WS_VISIBLE, 0},
    {K::DefPushButton, IDOK, "OK", 92, 54, 50, 14, WS_VISIBLE | WS_TABSTOP, 0},
    {K::Static, IDC_STATIC, settings::kProgrammerCredit, 40, 39, 175, 8, WS_VISIBLE, 0},
};

// Two columns: inputs and results on the left, the sensitivity table and the
// tornado chart on the right. Captions of the result rows are set by the
// window from the names the report uses too.
constexpr int kPlanRowTop = 62;
constexpr int kPlanRowStep = 10;

constexpr DialogItemTemplate PlanCaption(int row) {
    return {K::Static, IDC_PLAN_CAPTION_FIRST + row, "", 14, kPlanRowTop + row * kPlanRowStep, 124, 8, WS_VISIBLE, 0};
}
constexpr DialogItemTemplate PlanValue(int row) {
    return {K::Static, IDC_PLAN_VALUE_FIRST + row, "", 140, kPlanRowTop + row * kPlanRowStep, 146, 8, WS_VISIBLE, 0};
}

const DialogItemTemplate kPlanningItems[] = {
    {K::GroupBox, IDC_STATIC, "Eingaben:", 7, 4, 284, 44, WS_VISIBLE, 0},
    {K::Static, IDC_STATIC, "&Planmenge (Stück):", 14, 17, 90, 8, WS_VISIBLE, 0},
    {K::Edit, IDC_PLAN_QUANTITY, "", 110, 14, 70, 14, kEditStyle, 0},
    {K::Static, IDC_STATIC, "&Zielgewinn:", 14, 33, 90, 8, WS_VISIBLE, 0},
    {K::Edit, IDC_TARGET_PROFIT, "", 110, 30, 70, 14, kEditStyle, 0},
    {K::Static, IDC_STATIC, "€", 183, 33, 10, 8, WS_VISIBLE, 0},
    {K::GroupBox, IDC_STATIC, "Ergebnisse:", 7, 52, 284, 176, WS_VISIBLE, 0},
    PlanCaption(0),
    PlanValue(0),
    PlanCaption(1),
    PlanValue(1),
    PlanCaption(2),
    PlanValue(2),
    PlanCaption(3),
    PlanValue(3),
    PlanCaption(4),
    PlanValue(4),
    PlanCaption(5),
    PlanValue(5),
    PlanCaption(6),
    PlanValue(6),
    PlanCaption(7),
    PlanValue(7),
    PlanCaption(8),
    PlanValue(8),
    PlanCaption(9),
    PlanValue(9),
    PlanCaption(10),
    PlanValue(10),
    PlanCaption(11),
    PlanValue(11),
    PlanCaption(12),
    PlanValue(12),
    PlanCaption(13),
    PlanValue(13),
    PlanCaption(14),
    PlanValue(14),
    PlanCaption(15),
    PlanValue(15),
    {K::GroupBox, IDC_STATIC, "Preisänderung:", 297, 4, 290, 130, WS_VISIBLE, 0},
    {K::Static, IDC_PLAN_SENSITIVITY, "", 304, 15, 277, 114, WS_VISIBLE, 0},
    {K::GroupBox, IDC_STATIC, "Gewinn bei der Planmenge, je Größe um 10 % verändert:", 297, 138, 290, 90, WS_VISIBLE,
     0},
    {K::Static, IDC_PLAN_TORNADO, "", 304, 149, 277, 74, WS_VISIBLE, 0},
    {K::GroupBox, IDC_STATIC, "Vergleich:", 7, 232, 580, 150, WS_VISIBLE, 0},
    {K::Static, IDC_PLAN_COMPARISON, "", 14, 243, 490, 134, WS_VISIBLE, 0},
    {K::PushButton, IDC_COMPARE_ADD, "&Vergleichen mit...", 510, 245, 70, 14, kButtonStyle, 0},
    {K::PushButton, IDC_COMPARE_REMOVE_FIRST, "Datei &1 entfernen", 510, 263, 70, 14, kButtonStyle | WS_DISABLED, 0},
    {K::PushButton, IDC_COMPARE_REMOVE_FIRST + 1, "Datei &2 entfernen", 510, 281, 70, 14, kButtonStyle | WS_DISABLED,
     0},
    {K::PushButton, IDCANCEL, "&Schließen", 530, 388, 57, 14, kButtonStyle, 0},
};

const DialogTemplate kDialogs[] = {
    {IDD_QUORVEX_DIALOG, "Quorvex", 371, 381, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
     WS_EX_APPWINDOW, "MS Sans Serif", 8, kMainDialogItems},
    {IDD_ABOUTBOX, "Info über Quorvex", 235, 79, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "MS Sans Serif", 8,
     kAboutItems},
    {IDD_PLANNING, "Planung", 594, 408, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, "MS Sans Serif", 8,
     kPlanningItems},
};

const StringResource kStrings[] = {
    {IDS_ABOUTBOX, "Inf&o über Quorvex..."},
    // The caption of the program's message boxes, as its window is named.
    {AFX_IDS_APP_TITLE, "Quorvex"},
};

const IconResource kIcons[] = {
    {IDR_MAINFRAME, ApplicationIconXpm()},
};

const ResourceTable kTable{kDialogs, kStrings, kIcons};

const VersionRecord kVersion{
    {1, 0, 0, 1},  {1, 0, 0, 1},
    0x0407,        1200,
    "040704b0",    settings::kDeveloperCompany,
    "Quorvex",     "1, 0, 0, 1",
    "Quorvex",     settings::kRightsNotice,
    "Quorvex.exe", "Anwendung Quorvex",
    "1, 0, 0, 1",
};

}  // namespace

const ResourceTable& QuorvexResources() { return kTable; }
const VersionRecord& QuorvexVersion() { return kVersion; }
void UseQuorvexResources() { AfxSetResources(&kTable); }
