/*
 * Runs a modeless dialog that edits a breakdown of fixed costs, totals it while the user types,
 * and can write the total into a field of the main window. The breakdown belongs to the source
 * passed in; the dialog keeps a flat list of group headings and cost lines over it and shows a
 * window of that list in a fixed set of control rows. Edits go from a row through its item to the
 * line, then through Changed, which recalculates and tells the source. Whenever lines are added or
 * removed, the list must be rebuilt before the rows are filled. m_bFilling marks texts set by the
 * dialog itself, so they are not taken for typing.
 */
#include "planning/FixedCostDlg.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "analysis/FixedCostText.h"
#include "platform/user/input/VirtualKeys.h"
#include "platform/user/window/Accessibility.h"
#include "platform/user/window/Activation.h"
#include "platform/user/window/SystemMetrics.h"
#include "util/NumberFormat.h"

namespace {

constexpr const char* kQuoteOpen = "\xE2\x80\x9E";
constexpr const char* kQuoteClose = "\xE2\x80\x9C";
// How much of an unreadable amount the note repeats.
constexpr size_t kNoteQuoteChars = 30;

std::string Quoted(std::string_view text) { return kQuoteOpen + std::string(text) + kQuoteClose; }

std::string TextOf(const CWnd* field) {
    CString text;
    // A field that is null reads as empty text.
    if (field) field->GetWindowText(text);
    return text.str();
}

std::string Cut(std::string_view text, size_t characters) {
    size_t count = 0;
    // Counts character starts, not bytes, so an umlaut is not split: Cut("Müller", 3) gives
    // "Mül...". A text of exactly the permitted length comes back whole.
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == characters)
            return std::string(text.substr(0, i)) + "...";
    return std::string(text);
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

CFixedCostDlg::CFixedCostDlg(FixedCostSource source) : CDialog(IDD_FIXED_COSTS), m_source(std::move(source)) {}

CFixedCostDlg::~CFixedCostDlg() = default;

void CFixedCostDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // Each kind of control needs consecutive IDs, one per row, because a row's ID is the first ID
    // plus the row.
    for (int row = 0; row < kFixedCostSlots; ++row) {
        const auto index = static_cast<size_t>(row);
        DDX_Control(pDX, IDC_FIX_HEADING_FIRST + row, m_headings[index]);
        DDX_Control(pDX, IDC_FIX_NAME_FIRST + row, m_names[index]);
        DDX_Control(pDX, IDC_FIX_AMOUNT_FIRST + row, m_amounts[index]);
        DDX_Control(pDX, IDC_FIX_PERIOD_FIRST + row, m_periods[index]);
    }
    DDX_Control(pDX, IDC_FIX_WORKING_DAYS, m_editWorkingDays);
}

const MessageMap* CFixedCostDlg::GetMessageMap() const {
    static const MessageEntry entries[] = {
        OnCommand<BN_CLICKED, IDC_FIX_ADD, &CFixedCostDlg::OnAddLine>(),
        OnCommand<BN_CLICKED, IDC_FIX_REMOVE, &CFixedCostDlg::OnRemoveLine>(),
        OnCommand<BN_CLICKED, IDC_FIX_PAGE_UP, &CFixedCostDlg::OnPageUp>(),
        OnCommand<BN_CLICKED, IDC_FIX_PAGE_DOWN, &CFixedCostDlg::OnPageDown>(),
        OnCommand<BN_CLICKED, IDC_FIX_APPLY, &CFixedCostDlg::OnApply>(),
        OnCommand<EN_CHANGE, IDC_FIX_WORKING_DAYS, &CFixedCostDlg::OnChangeWorkingDays>(),
    };
    // Chained to the base map, so commands not listed here still reach CDialog.
    static const MessageMap map{CDialog::GetMessageMap(), entries};
    return &map;
}

LRESULT CFixedCostDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The rows' controls by range: a table entry each would be 60 entries saying the same.
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        // Within a range, the ID minus its first ID is the row number. Commands outside the three
        // ranges go on to the message map.
        if (code == EN_CHANGE && id >= IDC_FIX_NAME_FIRST && id < IDC_FIX_NAME_FIRST + kFixedCostSlots) {
            OnNameChanged(id - IDC_FIX_NAME_FIRST);
            return 0;
        }
        if (code == EN_CHANGE && id >= IDC_FIX_AMOUNT_FIRST && id < IDC_FIX_AMOUNT_FIRST + kFixedCostSlots) {
            OnAmountChanged(id - IDC_FIX_AMOUNT_FIRST);
            return 0;
        }
        if (code == BN_CLICKED && id >= IDC_FIX_PERIOD_FIRST && id < IDC_FIX_PERIOD_FIRST + kFixedCostSlots) {
            OnPeriodClicked(id - IDC_FIX_PERIOD_FIRST);
            return 0;
        }
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CFixedCostDlg::Build(CWnd* owner) {
    // An existing window is kept, with its page and its texts, so this may be called before each
    // opening.
    if (m_hWnd) return;
    m_pParentWnd = owner;
    Create(IDD_FIXED_COSTS, owner);
    PlaceBesideOwner(owner);
}

void CFixedCostDlg::Open(CWnd* owner) {
    Build(owner);
    // The price, the cost and the main window's field may have changed while the dialog was
    // hidden, so the figures are renewed before it appears.
    Recalculate();
    ShowWindow(SW_SHOW);
    // Has to come after ShowWindow, because a control in a hidden dialog does not count as
    // visible. Heading rows have their amount hidden, so the search stops at the first cost line.
    // Later openings return to the row used last.
    if (!m_bShown) {
        m_bShown = true;
        // The first line's amount: the name is prefilled, the amount is what to type.
        for (int row = 0; row < kFixedCostSlots; ++row)
            if (m_amounts[static_cast<size_t>(row)].IsWindowVisible()) {
                m_lastRow = row;
                break;
            }
    }
    SetForegroundWindow(m_hWnd);
    m_amounts[static_cast<size_t>(m_lastRow)].SetFocus();
}

BOOL CFixedCostDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Each answer has a block of consecutive IDs: the caption first, then its three values, which
    // ShowAnswers fills.
    for (int answer = 0; answer < 3; ++answer)
        if (CWnd* caption = GetDlgItem(IDC_FIX_ANSWER_FIRST + answer * kFixedCostAnswerControls))
            caption->SetWindowText((std::string(kFixedCostAnswerCaptions[answer]) + ":").c_str());
    Reload();
    return TRUE;
}

void CFixedCostDlg::Reload() {
    if (!m_hWnd) return;
    // Without the flag, setting the text would run OnChangeWorkingDays and report an edit that
    // nobody made.
    m_bFilling = true;
    m_editWorkingDays.SetWindowText(Breakdown().workingDays.c_str());
    m_bFilling = false;
    BuildItems();
    m_first = 0;
    FillRows();
    // FillRows shows the headings with the sums computed before; this replaces them with those of
    // the breakdown just loaded.
    Recalculate();
}

void CFixedCostDlg::BuildItems() {
    m_items.clear();
    const std::vector<FixedCostLine>& lines = Breakdown().lines;
    for (const CostGroupInfo& info : kCostGroups) {
        m_items.push_back({info.group, true, 0});
        // The item stores the line's index in the breakdown, so an insertion or removal there
        // makes the list out of date until it is built again.
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].group == info.group) m_items.push_back({info.group, false, i});
    }
}

const CFixedCostDlg::Item* CFixedCostDlg::ItemOfRow(int row) const {
    const size_t index = m_first + static_cast<size_t>(row);
    // Null for a row past the end of the list. The pointer is good until BuildItems next runs.
    return row >= 0 && index < m_items.size() ? &m_items[index] : nullptr;
}

int CFixedCostDlg::RowOf(const CWnd* wnd) const {
    for (int row = 0; row < kFixedCostSlots; ++row) {
        const auto i = static_cast<size_t>(row);
        // Compares the addresses of the dialog's own controls, so any other window, or no focus at
        // all, gives -1.
        if (wnd == &m_names[i] || wnd == &m_amounts[i] || wnd == &m_periods[i]) return row;
    }
    return -1;
}

void CFixedCostDlg::FillRows() {
    // Qt moves the focus on by itself from a control that goes; it stays in its row instead.
    const int focusRow = RowOf(GetFocus());
    // Remembered before the rows change, so that the focus returns to the same column; from the
    // period button it goes to the name.
    const bool amountFocused = focusRow >= 0 && GetFocus() == &m_amounts[static_cast<size_t>(focusRow)];
    m_bFilling = true;
    for (int row = 0; row < kFixedCostSlots; ++row) FillRow(row);
    m_bFilling = false;
    ShowPosition();
    ShowSums();
    if (focusRow < 0) return;
    // Tries the row itself, then the rows above it. The second loop looks below for the case that
    // no cost line is left above, such as when the top row became a heading.
    for (int row = focusRow; row >= 0; --row) {
        const auto i = static_cast<size_t>(row);
        if (!m_names[i].IsWindowVisible()) continue;
        (amountFocused ? m_amounts[i] : m_names[i]).SetFocus();
        m_lastRow = row;
        return;
    }
    for (int row = focusRow; row < kFixedCostSlots; ++row)
        if (m_names[static_cast<size_t>(row)].IsWindowVisible()) {
            m_names[static_cast<size_t>(row)].SetFocus();
            m_lastRow = row;
            return;
        }
}

void CFixedCostDlg::FillRow(int row) {
    const auto i = static_cast<size_t>(row);
    const Item* item = ItemOfRow(row);
    const bool line = item && !item->heading;
    if (line) {
        const FixedCostLine& cost = Breakdown().lines[item->line];
        // A text that is already right is not set again, so the field being edited is left
        // undisturbed.
        if (TextOf(&m_names[i]) != cost.name) m_names[i].SetWindowText(cost.name.c_str());
        if (TextOf(&m_amounts[i]) != cost.amount) m_amounts[i].SetWindowText(cost.amount.c_str());
        m_periods[i].SetWindowText(PeriodName(cost.period));
        const std::string name = cost.name.empty() ? "Zeile ohne Bezeichnung" : cost.name;
        // The group's title is part of the spoken name, since the heading above may have scrolled
        // out of view.
        SetAccessibleName(&m_names[i], ("Bezeichnung (" + std::string(InfoOf(cost.group).title) + ")").c_str());
        SetAccessibleName(&m_amounts[i], (name + ", Betrag in Euro " + PeriodName(cost.period)).c_str());
        SetAccessibleName(&m_periods[i], (name + ": Zeitraum " + PeriodName(cost.period)).c_str());
    }
    // Shown before the others go, so the focus has somewhere to stay.
    for (CWnd* control :
         {static_cast<CWnd*>(&m_names[i]), static_cast<CWnd*>(&m_amounts[i]), static_cast<CWnd*>(&m_periods[i])})
        if (line) control->ShowWindow(SW_SHOW);
    // A row shows either a heading or the three fields; past the end of the list it shows neither.
    m_headings[i].ShowWindow(item && item->heading ? SW_SHOW : SW_HIDE);
    for (CWnd* control :
         {static_cast<CWnd*>(&m_names[i]), static_cast<CWnd*>(&m_amounts[i]), static_cast<CWnd*>(&m_periods[i])})
        if (!line) control->ShowWindow(SW_HIDE);
}

void CFixedCostDlg::ShowPosition() {
    // With 12 rows, 30 items and m_first at 11, the text says "Zeilen 12 bis 23 von 30" and both
    // page buttons are enabled.
    const size_t last = std::min(m_items.size(), m_first + kFixedCostSlots);
    const std::string text = "Zeilen " + std::to_string(m_first + 1) + " bis " + std::to_string(last) + " von " +
                             std::to_string(m_items.size()) + " (Bild auf, Bild ab: blättern)";
    if (CWnd* position = GetDlgItem(IDC_FIX_POSITION)) SetText(*position, text.c_str());
    // Taken before: Qt moves the focus on by itself from a button that goes grey.
    CWnd* focus = GetFocus();
    CWnd* up = GetDlgItem(IDC_FIX_PAGE_UP);
    CWnd* down = GetDlgItem(IDC_FIX_PAGE_DOWN);
    if (up) up->EnableWindow(m_first > 0);
    if (down) down->EnableWindow(last < m_items.size());
    // At the end of the list the button just pressed goes grey; the focus moves to the opposite
    // button, or to the add button if the whole list is in view.
    if (focus && (focus == up || focus == down) && !focus->IsWindowEnabled()) {
        CWnd* other = focus == up ? down : up;
        if (other && other->IsWindowEnabled()) other->SetFocus();
        else if (CWnd* add = GetDlgItem(IDC_FIX_ADD)) add->SetFocus();
    }
}

void CFixedCostDlg::ScrollTo(size_t first) {
    // The last page stays full: 30 items in 12 rows allow 18 as the highest start. A list shorter
    // than the rows stays at 0.
    const size_t most = m_items.size() > kFixedCostSlots ? m_items.size() - kFixedCostSlots : 0;
    first = std::min(first, most);
    // Nothing is refilled when the position stays the same, so a caller that changed the list has
    // to call FillRows itself.
    if (first == m_first) return;
    m_first = first;
    FillRows();
}

void CFixedCostDlg::ShowItem(size_t item) {
    // Scrolls just far enough: with 12 rows starting at 0, item 25 moves the start to 14 and
    // appears in the last row.
    if (item < m_first) ScrollTo(item);
    else if (item >= m_first + kFixedCostSlots) ScrollTo(item + 1 - kFixedCostSlots);
}

BOOL CFixedCostDlg::PreTranslateMessage(MSG* msg) {
    // Pressing a button takes the focus away from the row, so the row is noted here beforehand for
    // adding and removing lines.
    if (const int row = RowOf(GetFocus()); row >= 0) m_lastRow = row;
    // The page keys turn the page wherever the focus is in the dialog, and the focused control
    // does not receive them.
    if (msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_PRIOR || msg->wParam == VK_NEXT)) {
        if (msg->wParam == VK_PRIOR) OnPageUp();
        else OnPageDown();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// A page moves one row less than is shown, so one row stays in view for orientation. With 12 rows,
// 15 goes to 4; from 11 or less it goes to 0, which also keeps the unsigned subtraction from
// wrapping.
void CFixedCostDlg::OnPageUp() { ScrollTo(m_first > kFixedCostSlots - 1 ? m_first - (kFixedCostSlots - 1) : 0); }

// May point past the end; ScrollTo limits it to the last full page.
void CFixedCostDlg::OnPageDown() { ScrollTo(m_first + kFixedCostSlots - 1); }

void CFixedCostDlg::OnNameChanged(int row) {
    if (m_bFilling) return;
    const Item* item = ItemOfRow(row);
    if (!item || item->heading) return;
    const auto i = static_cast<size_t>(row);
    const std::string typed = TextOf(&m_names[i]);
    const std::string kept = KeptLineName(typed);
    Breakdown().lines[item->line].name = kept;
    // The name may be kept in a different form than typed. It is then written back with the flag
    // set, as this handler would otherwise run again from its own change.
    if (kept != typed) {
        m_bFilling = true;
        m_names[i].SetWindowText(kept.c_str());
        m_bFilling = false;
    }
    const std::string name = kept.empty() ? "Zeile ohne Bezeichnung" : kept;
    const char* period = PeriodName(Breakdown().lines[item->line].period);
    // The amount and period controls are announced with the line's name, so their spoken names
    // follow each keystroke.
    SetAccessibleName(&m_amounts[i], (name + ", Betrag in Euro " + period).c_str());
    SetAccessibleName(&m_periods[i], (name + ": Zeitraum " + period).c_str());
    Changed();
}

void CFixedCostDlg::OnAmountChanged(int row) {
    if (m_bFilling) return;
    const Item* item = ItemOfRow(row);
    if (!item || item->heading) return;
    // Stored exactly as typed, even when it is not a readable number; ShowNote tells how such a
    // text is counted.
    Breakdown().lines[item->line].amount = TextOf(&m_amounts[static_cast<size_t>(row)]);
    Changed();
}

void CFixedCostDlg::OnPeriodClicked(int row) {
    const Item* item = ItemOfRow(row);
    if (!item || item->heading) return;
    FixedCostLine& line = Breakdown().lines[item->line];
    line.period = line.period == CostPeriod::Month ? CostPeriod::Year : CostPeriod::Month;
    // The button's caption and the spoken names depend on the period, but no other row does, so
    // one row is enough.
    FillRow(row);
    Changed();
}

void CFixedCostDlg::OnChangeWorkingDays() {
    if (m_bFilling) return;
    Breakdown().workingDays = TextOf(&m_editWorkingDays);
    Changed();
}

void CFixedCostDlg::OnAddLine() {
    const Item* item = ItemOfRow(m_lastRow);
    // Falls back on the top row if the remembered one lies past the end of the list.
    if (!item) item = ItemOfRow(0);
    if (!item) return;
    // Copied, because item points into the list that BuildItems empties below.
    const CostGroup group = item->group;
    // After the line in focus; from the heading, at the group's top.
    size_t at = item->line + 1;
    if (item->heading) {
        at = 0;
        // Finds the place after the last line of an earlier group. With lines of groups 0, 0 and
        // 2, a new line for group 1 goes to index 2. If no earlier group has lines, it goes to 0.
        for (size_t i = 0; i < Breakdown().lines.size(); ++i)
            if (Breakdown().lines[i].group < group) at = i + 1;
    }
    // A refusal changes nothing, so the dialog can simply return after the message.
    if (!Breakdown().Insert(at, FixedCostLine{group, "", "", CostPeriod::Month})) {
        MessageBox(("In der Gruppe " + Quoted(InfoOf(group).title) +
                    " stehen schon 100 Zeilen; mehr nimmt eine Gruppe nicht auf. Fassen Sie Zeilen zusammen.")
                       .c_str(),
                   "Fixkosten", MB_OK | MB_ICONINFORMATION);
        return;
    }
    BuildItems();
    size_t shown = 0;
    // Headings are skipped because their line index is 0, which would otherwise match a line
    // inserted at 0.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!m_items[i].heading && m_items[i].line == at) shown = i;
    ShowItem(shown);
    // Needed even if ShowItem has scrolled and filled the rows already: without a scroll they
    // would still show the old list.
    FillRows();
    const int row = static_cast<int>(shown - m_first);
    m_lastRow = row;
    // Set after the rows are filled, because the name field may have been hidden until then.
    m_names[static_cast<size_t>(row)].SetFocus();
    Changed();
}

void CFixedCostDlg::OnRemoveLine() {
    const Item* item = ItemOfRow(m_lastRow);
    if (!item || item->heading) {
        MessageBox(
            "Wählen Sie zuerst die Zeile, die entfernt werden soll: Klicken Sie in ihre Bezeichnung oder ihren "
            "Betrag.",
            "Fixkosten", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Saved because FillRows may change m_lastRow while it looks after the focus.
    const int row = m_lastRow;
    Breakdown().Erase(item->line);
    // Follows the removal at once: the lines behind the removed one have moved down an index, and
    // the old items would point at the wrong ones.
    BuildItems();
    // Set directly, because ScrollTo would fill the rows too and they are filled next in any case.
    // The limit keeps the last page full after the list got shorter.
    m_first = std::min(m_first, m_items.size() > kFixedCostSlots ? m_items.size() - kFixedCostSlots : size_t{0});
    FillRows();
    // The line that moved up into the row takes the focus, or the nearest above it.
    for (int r = row; r >= 0; --r)
        if (m_names[static_cast<size_t>(r)].IsWindowVisible()) {
            m_lastRow = r;
            m_names[static_cast<size_t>(r)].SetFocus();
            break;
        }
    Changed();
}

void CFixedCostDlg::Changed() {
    // Runs before the callback, so the dialog already shows the new figures when the source hears
    // of the change. The callback may be missing.
    Recalculate();
    if (m_source.changed) m_source.changed();
}

void CFixedCostDlg::Recalculate() {
    if (!m_hWnd) return;
    // Without a reader, both amounts stay at their default and the answers are computed from
    // those.
    const ExactAmount price = m_source.readAmount ? m_source.readAmount(m_source.price) : ExactAmount();
    const ExactAmount cost = m_source.readAmount ? m_source.readAmount(m_source.cost) : ExactAmount();
    // Comes before the Show methods, which take their figures from m_answers.
    m_answers = ComputeFixedCostAnswers(Breakdown(), price, cost);
    ShowSums();
    ShowMatch();
    ShowAnswers();
    ShowNote();
}

void CFixedCostDlg::ShowSums() {
    for (int row = 0; row < kFixedCostSlots; ++row) {
        const Item* item = ItemOfRow(row);
        // Sums appear in heading rows alone, and just for the headings in view; FillRows calls
        // this again after scrolling. The group's enum value is the index into the sums.
        if (!item || !item->heading) continue;
        const ExactAmount& sum = m_answers.sums.groups[static_cast<size_t>(item->group)];
        SetText(m_headings[static_cast<size_t>(row)],
                CString(InfoOf(item->group).title) + ": " + FixedCostAmountText(sum) + " im Jahr");
    }
    if (CWnd* sum = GetDlgItem(IDC_FIX_BUSINESS_SUM)) SetText(*sum, FixedCostAmountText(m_answers.sums.business));
}

void CFixedCostDlg::ShowMatch() {
    CWnd* match = GetDlgItem(IDC_FIX_MATCH);
    if (!match) return;
    // Without any amount there is no sum worth comparing, so this case is answered before the
    // field is read.
    if (!HasAmounts(Breakdown())) {
        SetText(*match, "Noch keine Beträge eingetragen.");
        return;
    }
    const FieldNumber field = ReadFieldNumber(TextOf(m_source.fixedCosts), 2);
    // A field that could not be read exactly never counts as showing the sum, even if the value
    // taken from it would be equal.
    if (field.exact && ExactAmount::FromReadNumber(field.value, 2) == m_answers.sums.business) {
        SetText(*match, "Das Feld " + CString(Quoted("Fixkosten").c_str()) + " im Hauptfenster zeigt diese Summe.");
        return;
    }
    SetText(*match, "Das Feld " + CString(Quoted("Fixkosten").c_str()) + " im Hauptfenster zeigt nicht diese Summe. " +
                        CString(Quoted("Übernehmen").c_str()) + " schreibt sie hinein.");
}

void CFixedCostDlg::ShowAnswers() {
    for (size_t answer = 0; answer < m_answers.answers.size(); ++answer) {
        const FixedCostAnswer& figures = m_answers.answers[answer];
        const int first = IDC_FIX_ANSWER_FIRST + static_cast<int>(answer) * kFixedCostAnswerControls;
        const FixedCostPeriodFigures* periods[] = {&figures.year, &figures.month, &figures.day};
        constexpr const char* kPeriods[] = {"im Jahr", "im Monat", "je Arbeitstag"};
        for (int part = 0; part < 3; ++part) {
            // The block's first ID is the caption, so the year, month and day values are at
            // offsets 1, 2 and 3.
            CWnd* value = GetDlgItem(first + 1 + part);
            if (!value) continue;
            const CString text = FixedCostPeriodText(*periods[part]);
            // The spoken name contains the value and is renewed just when the value's text
            // changed.
            if (SetText(*value, text))
                SetAccessibleName(
                    value,
                    (std::string(kFixedCostAnswerCaptions[answer]) + " " + kPeriods[part] + ": " + text.str()).c_str());
        }
    }
}

void CFixedCostDlg::ShowNote() {
    CWnd* note = GetDlgItem(IDC_FIX_NOTE);
    if (!note) return;
    std::string text;
    int more = 0;
    for (const FixedCostLine& line : Breakdown().lines) {
        // Blank amounts are not reported, since an empty line is no mistake; neither are amounts
        // that were read exactly.
        if (IsBlank(line.amount) || ReadFieldNumber(line.amount, 2).exact) continue;
        // The first line found is described in full and the others are counted: four such lines
        // give one description and "3 weitere Zeilen ebenso." With none, the text stays empty and
        // clears an earlier note.
        if (!text.empty()) {
            ++more;
            continue;
        }
        text = (line.name.empty() ? std::string("Eine Zeile") : Quoted(Cut(line.name, kNoteQuoteChars))) + ": " +
               Quoted(Cut(line.amount, kNoteQuoteChars)) + " zählt als " + FixedCostAmountText(LineAmount(line)).str() +
               ".";
    }
    if (more == 1) text += " Eine weitere Zeile ebenso.";
    else if (more > 1) text += " " + std::to_string(more) + " weitere Zeilen ebenso.";
    SetText(*note, text.c_str());
}

bool CFixedCostDlg::Apply() {
    if (!m_source.fixedCosts) return false;
    const CString sum = FixedCostNumberText(m_answers.sums.business);
    // An empty text stands for a sum the field cannot hold. The field then keeps its old content
    // and the user is told.
    if (sum.IsEmpty()) {
        MessageBox("Die Summe der Fixkosten ist zu groß für das Feld " + CString(Quoted("Fixkosten").c_str()) +
                       " im Hauptfenster; sie wird nicht übernommen.",
                   "Fixkosten", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    m_source.fixedCosts->SetWindowText(sum);
    return true;
}

void CFixedCostDlg::OnApply() {
    // The sum is brought up to date first, because Apply writes whatever m_answers holds.
    Recalculate();
    Apply();
}

bool CFixedCostDlg::SetText(CWnd& control, const CString& text) {
    // Keeps the last text set for each control ID, so that recalculating on each keystroke does
    // not rewrite controls that stay the same. A control handled here should not have its text set
    // elsewhere, or the remembered text would no longer match.
    std::string& shown = m_shown[control.GetDlgCtrlID()];
    if (shown == text.str()) return false;
    shown = text.str();
    control.SetWindowText(text);
    return true;
}

void CFixedCostDlg::PlaceBesideOwner(CWnd* owner) {
    if (!owner) return;
    CRect ownerRect, ownRect;
    owner->GetWindowRect(&ownerRect);
    GetWindowRect(&ownRect);
    // The left edge of all monitors together, which is negative when one stands left of the
    // primary.
    const int screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
    // Left of the owner, as the planning window goes right of it.
    int left = ownerRect.left - 8 - ownRect.Width();
    int top = ownerRect.top;
    // An owner at 700 puts a dialog 500 wide at 192. An owner at 300 would put it at -208, so on a
    // single screen it is centred over the owner instead: with an owner 900 wide, at 500.
    if (left < screenLeft) {
        left = ownerRect.left + (ownerRect.Width() - ownRect.Width()) / 2;
        top = ownerRect.top + (ownerRect.Height() - ownRect.Height()) / 2;
    }
    // Centring a dialog larger than its owner can still pass the edge, so left and top are limited
    // once more.
    left = std::max(left, screenLeft);
    top = std::max(top, GetSystemMetrics(SM_YVIRTUALSCREEN));
    SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CFixedCostDlg::OnOK() {
    // Enter changes nothing, as in the other windows.
}

// The window is hidden, not destroyed, so its page and last row are there when Open shows it
// again.
void CFixedCostDlg::OnCancel() { ShowWindow(SW_HIDE); }
