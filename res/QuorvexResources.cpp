/*
 * Describes the program's four dialogs, its strings, its icon and its version as constant tables
 * in place of a compiled resource script. Small constexpr functions build the controls that repeat
 * by row, the item arrays list them in order, kDialogs gives each array a window, and kTable joins
 * dialogs, strings and icons. UseQuorvexResources hands that table to the framework, while the
 * version record is fetched separately. Positions and sizes are in dialog units, and ids built as
 * a first id plus a row must match the way the windows address their controls.
 */
#include "res/QuorvexResources.h"

#include "res/IconArt.h"
#include "res/InputLabels.h"
#include "res/Settings.h"
#include "res/resource.h"

namespace {

// For numbers: ES_RIGHT lines them up at the right edge, and ES_AUTOHSCROLL lets an entry grow
// longer than its box.
constexpr DWORD kEditStyle = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL;
// A text, not a number: it starts at the left.
constexpr DWORD kTextEditStyle = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// A control without WS_VISIBLE is created but starts hidden, as the main dialog's IDOK button does
// with WS_TABSTOP alone.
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

// The last field of the icon item, IDR_MAINFRAME, has to have an entry in kIcons. OK is the
// default button, so Enter presses it, and it is the one item here with a tab stop.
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
constexpr int kPlanRowTop = 80;
// Row 0 lies at 80 and row 15 at 230. The two fixed-cost rows continue the grid as rows 16 and 17,
// at 240 and 250, and end at 258, inside the group box that ends at 266.
constexpr int kPlanRowStep = 10;

// The left half of a result row, from 14 to 138. The id is the first caption id plus the row, so
// rows 0 to 15 take 16 ids in sequence.
constexpr DialogItemTemplate PlanCaption(int row) {
    return {K::Static, IDC_PLAN_CAPTION_FIRST + row, "", 14, kPlanRowTop + row * kPlanRowStep, 124, 8, WS_VISIBLE, 0};
}
// Uses the same row formula as PlanCaption, which keeps the value level with its caption. It
// starts at 140, two units after the caption's end.
constexpr DialogItemTemplate PlanValue(int row) {
    return {K::Static, IDC_PLAN_VALUE_FIRST + row, "", 140, kPlanRowTop + row * kPlanRowStep, 146, 8, WS_VISIBLE, 0};
}

// In a Windows dialog the access key of a static text moves the focus to the next control that can
// take it, so each label with an & stands directly before its edit field: Alt+B leads to the name.
// A new access key needs a letter or digit not yet used in this window. The two remove buttons
// start disabled and cannot be pressed until code enables them.
const DialogItemTemplate kPlanningItems[] = {
    // What the calculation is called: it heads the report and names the file's column.
    {K::Static, IDC_STATIC, "&Bezeichnung:", 7, 8, 50, 8, WS_VISIBLE, 0},
    {K::Edit, IDC_PLAN_NAME, "", 59, 5, 528, 14, kTextEditStyle, 0},
    {K::GroupBox, IDC_STATIC, "Eingaben:", 7, 22, 284, 44, WS_VISIBLE, 0},
    {K::Static, IDC_STATIC, "&Planmenge (Stück):", 14, 35, 90, 8, WS_VISIBLE, 0},
    {K::Edit, IDC_PLAN_QUANTITY, "", 110, 32, 70, 14, kEditStyle, 0},
    {K::Static, IDC_STATIC, "&Zielgewinn:", 14, 51, 90, 8, WS_VISIBLE, 0},
    {K::Edit, IDC_TARGET_PROFIT, "", 110, 48, 70, 14, kEditStyle, 0},
    {K::Static, IDC_STATIC, "€", 183, 51, 10, 8, WS_VISIBLE, 0},
    {K::GroupBox, IDC_STATIC, "Ergebnisse:", 7, 70, 284, 196, WS_VISIBLE, 0},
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
    // The fixed-cost breakdown's answers beyond the break-even, below the others.
    {K::Static, IDC_PLAN_FIXED_CAPTION_FIRST, "", 14, kPlanRowTop + 16 * kPlanRowStep, 124, 8, WS_VISIBLE, 0},
    {K::Static, IDC_PLAN_FIXED_VALUE_FIRST, "", 140, kPlanRowTop + 16 * kPlanRowStep, 146, 8, WS_VISIBLE, 0},
    {K::Static, IDC_PLAN_FIXED_CAPTION_FIRST + 1, "", 14, kPlanRowTop + 17 * kPlanRowStep, 124, 8, WS_VISIBLE, 0},
    {K::Static, IDC_PLAN_FIXED_VALUE_FIRST + 1, "", 140, kPlanRowTop + 17 * kPlanRowStep, 146, 8, WS_VISIBLE, 0},
    {K::GroupBox, IDC_STATIC, "Preisänderung:", 297, 22, 290, 130, WS_VISIBLE, 0},
    {K::Static, IDC_PLAN_SENSITIVITY, "", 304, 33, 277, 114, WS_VISIBLE, 0},
    {K::GroupBox, IDC_STATIC, "Gewinn bei der Planmenge, je Größe um 10 % verändert:", 297, 156, 290, 90, WS_VISIBLE,
     0},
    {K::Static, IDC_PLAN_TORNADO, "", 304, 167, 277, 74, WS_VISIBLE, 0},
    {K::GroupBox, IDC_STATIC, "Vergleich:", 7, 270, 580, 150, WS_VISIBLE, 0},
    {K::Static, IDC_PLAN_COMPARISON, "", 14, 281, 490, 134, WS_VISIBLE, 0},
    {K::PushButton, IDC_COMPARE_ADD, "&Vergleichen mit...", 510, 283, 70, 14, kButtonStyle, 0},
    {K::PushButton, IDC_COMPARE_REMOVE_FIRST, "Datei &1 entfernen", 510, 301, 70, 14, kButtonStyle | WS_DISABLED, 0},
    {K::PushButton, IDC_COMPARE_REMOVE_FIRST + 1, "Datei &2 entfernen", 510, 319, 70, 14, kButtonStyle | WS_DISABLED,
     0},
    {K::PushButton, IDC_PLAN_FIXED_COSTS, "&Fixkosten...", 466, 426, 57, 14, kButtonStyle, 0},
    {K::PushButton, IDCANCEL, "&Schließen", 530, 426, 57, 14, kButtonStyle, 0},
};

// The window "Fixkosten": the cost lines on the left, a row each (a group's
// heading or a line's name, amount and period, as the window fills them in),
// the link to the main window and the three answers on the right.
constexpr int kFixRowTop = 27;
// A row is 12 high, with 1 unit between rows. The last of the twenty, row 19, runs from 274 to
// 286, just above the position text at 289; one more row would end at 299 and cover that text.
constexpr int kFixRowStep = 13;

// Has no WS_VISIBLE, so a row starts out as a cost line with its heading hidden. The heading spans
// 14 to 286, the same space as the row's name, amount and period, so a row shows either the
// heading or those three. The extra 2 centres text 8 high in a row 12 high.
constexpr DialogItemTemplate FixHeading(int row) {
    return {K::Static, IDC_FIX_HEADING_FIRST + row, "", 14, kFixRowTop + row * kFixRowStep + 2, 272, 8, 0, 0};
}
// Taking ES_RIGHT out of the number style leaves the flags of kTextEditStyle, so the name starts
// at the left.
constexpr DialogItemTemplate FixName(int row) {
    return {K::Edit, IDC_FIX_NAME_FIRST + row, "", 14, kFixRowTop + row * kFixRowStep, 150,
            12,      (kEditStyle & ~ES_RIGHT), 0};
}
// The left edge, 168, is repeated in the column title "Betrag in €" in kFixedCostItems; move both
// together. The same holds for the period at 234 and its title "Zeitraum".
constexpr DialogItemTemplate FixAmount(int row) {
    return {K::Edit, IDC_FIX_AMOUNT_FIRST + row, "", 168, kFixRowTop + row * kFixRowStep, 62, 12, kEditStyle, 0};
}
// The period is a button without a caption here; the window writes the text. It has a tab stop
// like the two edit fields, so Tab goes through name, amount and period before the next row.
constexpr DialogItemTemplate FixPeriod(int row) {
    return {
        K::PushButton, IDC_FIX_PERIOD_FIRST + row, "", 234, kFixRowTop + row * kFixRowStep, 52, 12, kButtonStyle, 0};
}

constexpr int kFixAnswerTop = 102;
constexpr int kFixAnswerStep = 43;

// Part 0 is the answer's heading across the full width; parts 1 to 3 are the values for year,
// month and working day. FixAnswer(1, 2) lies at 102 + 43 + 20 = 165. Its id is the first id plus
// kFixedCostAnswerControls plus 2, so that constant has to be greater than the highest part, 3, or
// the ids of neighbouring answers would meet.
constexpr DialogItemTemplate FixAnswer(int answer, int part) {
    const int top = kFixAnswerTop + answer * kFixAnswerStep;
    if (part == 0)
        return {K::Static, IDC_FIX_ANSWER_FIRST + answer * kFixedCostAnswerControls, "", 306, top, 202, 8, WS_VISIBLE,
                0};
    return {K::Static,
            IDC_FIX_ANSWER_FIRST + answer * kFixedCostAnswerControls + part,
            "",
            366,
            top + part * 10,
            142,
            8,
            WS_VISIBLE,
            0};
}
// The fixed words beside a value of FixAnswer. They carry IDC_STATIC because no code needs to find
// them, and the same vertical formula keeps them level with the value. The label ends at 366,
// where the value begins.
constexpr DialogItemTemplate FixAnswerLabel(int answer, int part) {
    // The empty first entry lets part index the labels with the numbers FixAnswer uses; part must
    // stay within 0 to 3.
    constexpr const char* kLabels[] = {"", "im Jahr:", "im Monat:", "je Arbeitstag:"};
    return {K::Static, IDC_STATIC, kLabels[part], 314, kFixAnswerTop + answer * kFixAnswerStep + part * 10,
            52,        8,          WS_VISIBLE,    0};
}

// Each row lists heading, name, amount and period in turn, and this order is what makes Tab run
// along a row instead of down a column. The twenty rows are fixed controls; a longer list of costs
// has to be shown by refilling them. The label "Arbeitstage je &Monat:" stands directly before its
// edit field so that its access key reaches it.
const DialogItemTemplate kFixedCostItems[] = {
    {K::GroupBox, IDC_STATIC, "Kostenzeilen (netto, ohne Umsatzsteuer):", 7, 4, 286, 314, WS_VISIBLE, 0},
    {K::Static, IDC_STATIC, "Bezeichnung", 14, 16, 150, 8, WS_VISIBLE, 0},
    {K::Static, IDC_STATIC, "Betrag in €", 168, 16, 62, 8, WS_VISIBLE, 0},
    {K::Static, IDC_STATIC, "Zeitraum", 234, 16, 52, 8, WS_VISIBLE, 0},
    FixHeading(0),
    FixName(0),
    FixAmount(0),
    FixPeriod(0),
    FixHeading(1),
    FixName(1),
    FixAmount(1),
    FixPeriod(1),
    FixHeading(2),
    FixName(2),
    FixAmount(2),
    FixPeriod(2),
    FixHeading(3),
    FixName(3),
    FixAmount(3),
    FixPeriod(3),
    FixHeading(4),
    FixName(4),
    FixAmount(4),
    FixPeriod(4),
    FixHeading(5),
    FixName(5),
    FixAmount(5),
    FixPeriod(5),
    FixHeading(6),
    FixName(6),
    FixAmount(6),
    FixPeriod(6),
    FixHeading(7),
    FixName(7),
    FixAmount(7),
    FixPeriod(7),
    FixHeading(8),
    FixName(8),
    FixAmount(8),
    FixPeriod(8),
    FixHeading(9),
    FixName(9),
    FixAmount(9),
    FixPeriod(9),
    FixHeading(10),
    FixName(10),
    FixAmount(10),
    FixPeriod(10),
    FixHeading(11),
    FixName(11),
    FixAmount(11),
    FixPeriod(11),
    FixHeading(12),
    FixName(12),
    FixAmount(12),
    FixPeriod(12),
    FixHeading(13),
    FixName(13),
    FixAmount(13),
    FixPeriod(13),
    FixHeading(14),
    FixName(14),
    FixAmount(14),
    FixPeriod(14),
    FixHeading(15),
    FixName(15),
    FixAmount(15),
    FixPeriod(15),
    FixHeading(16),
    FixName(16),
    FixAmount(16),
    FixPeriod(16),
    FixHeading(17),
    FixName(17),
    FixAmount(17),
    FixPeriod(17),
    FixHeading(18),
    FixName(18),
    FixAmount(18),
    FixPeriod(18),
    FixHeading(19),
    FixName(19),
    FixAmount(19),
    FixPeriod(19),
    {K::Static, IDC_FIX_POSITION, "", 14, 289, 272, 8, WS_VISIBLE, 0},
    {K::PushButton, IDC_FIX_ADD, "Zeile &hinzufügen", 14, 299, 66, 14, kButtonStyle, 0},
    {K::PushButton, IDC_FIX_REMOVE, "Zeile &entfernen", 84, 299, 66, 14, kButtonStyle, 0},
    {K::PushButton, IDC_FIX_PAGE_UP, "&Vorige Zeilen", 154, 299, 64, 14, kButtonStyle, 0},
    {K::PushButton, IDC_FIX_PAGE_DOWN, "&Weitere Zeilen", 222, 299, 64, 14, kButtonStyle, 0},
    {K::GroupBox, IDC_STATIC, "Hauptfenster:", 299, 4, 216, 66, WS_VISIBLE, 0},
    {K::Static, IDC_STATIC, "Fixkosten des Betriebs im Jahr:", 306, 16, 112, 8, WS_VISIBLE, 0},
    {K::Static, IDC_FIX_BUSINESS_SUM, "", 420, 16, 88, 8, WS_VISIBLE, 0},
    {K::Static, IDC_FIX_MATCH, "", 306, 27, 202, 18, WS_VISIBLE, 0},
    {K::PushButton, IDC_FIX_APPLY, "Ü&bernehmen", 306, 50, 70, 14, kButtonStyle, 0},
    {K::GroupBox, IDC_STATIC, "Ergebnisse:", 299, 74, 216, 162, WS_VISIBLE, 0},
    {K::Static, IDC_STATIC, "Arbeitstage je &Monat:", 306, 87, 90, 8, WS_VISIBLE, 0},
    {K::Edit, IDC_FIX_WORKING_DAYS, "", 398, 85, 30, 12, kEditStyle, 0},
    FixAnswer(0, 0),
    FixAnswerLabel(0, 1),
    FixAnswer(0, 1),
    FixAnswerLabel(0, 2),
    FixAnswer(0, 2),
    FixAnswerLabel(0, 3),
    FixAnswer(0, 3),
    FixAnswer(1, 0),
    FixAnswerLabel(1, 1),
    FixAnswer(1, 1),
    FixAnswerLabel(1, 2),
    FixAnswer(1, 2),
    FixAnswerLabel(1, 3),
    FixAnswer(1, 3),
    FixAnswer(2, 0),
    FixAnswerLabel(2, 1),
    FixAnswer(2, 1),
    FixAnswerLabel(2, 2),
    FixAnswer(2, 2),
    FixAnswerLabel(2, 3),
    FixAnswer(2, 3),
    {K::Static, IDC_STATIC,
     "Alle Beträge netto, ohne Umsatzsteuer. Leere Zeilen zählen als 0; ein negativer Betrag mindert die Summe "
     "(z. B. ein Zuschuss).",
     299, 240, 216, 26, WS_VISIBLE, 0},
    {K::Static, IDC_FIX_NOTE, "", 299, 268, 216, 26, WS_VISIBLE, 0},
    {K::PushButton, IDCANCEL, "&Schließen", 458, 299, 57, 14, kButtonStyle, 0},
};

// Dialog units depend on the font, so another face or size rescales the whole layout of that
// window. The main dialog alone is visible from its template; the other three are shown by
// whatever opens them. An item added to one of the arrays needs no change here, but the window's
// size has to leave room for it.
const DialogTemplate kDialogs[] = {
    {IDD_QUORVEX_DIALOG, "Quorvex", 371, 381, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
     WS_EX_APPWINDOW, "MS Sans Serif", 8, kMainDialogItems},
    {IDD_ABOUTBOX, "Info über Quorvex", 235, 79, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "MS Sans Serif", 8,
     kAboutItems},
    {IDD_PLANNING, "Planung", 594, 446, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, "MS Sans Serif", 8,
     kPlanningItems},
    {IDD_FIXED_COSTS, "Fixkosten", 522, 322, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, "MS Sans Serif", 8,
     kFixedCostItems},
};

// AFX_IDS_APP_TITLE is an id the framework itself looks up, so it must keep its entry. The & in
// the first text makes the o its access key.
const StringResource kStrings[] = {
    {IDS_ABOUTBOX, "Inf&o über Quorvex..."},
    // The caption of the program's message boxes, as its window is named.
    {AFX_IDS_APP_TITLE, "Quorvex"},
};

// The call runs while this file's objects are set up. That works in whatever order the files are
// initialised, because the icon's array is constant data.
const IconResource kIcons[] = {
    {IDR_MAINFRAME, ApplicationIconXpm()},
};

// Stands after the three arrays because objects in one file are initialised from top to bottom.
const ResourceTable kTable{kDialogs, kStrings, kIcons};

// The text "040704b0" joins the two numbers above it in hexadecimal: 0407 is the language and 04b0
// is 1200, the code page, so they change together. A new version number has to be entered in both
// groups of four and in both "1, 0, 0, 1" texts, and the about box has its own "Version 1.0".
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

// Returns the one table by reference; it exists until the program ends, so callers may keep the
// reference.
const ResourceTable& QuorvexResources() { return kTable; }
const VersionRecord& QuorvexVersion() { return kVersion; }
// Passes the address of kTable, which stays valid because the table has static storage. Code that
// expects the framework to find these dialogs and strings by id has to call this first.
void UseQuorvexResources() { AfxSetResources(&kTable); }
