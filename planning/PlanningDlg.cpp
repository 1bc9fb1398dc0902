/*
 * Runs the planning window: it reads the main window's fields and its own texts, computes the
 * figures and shows them as result rows, fixed-cost answers, two drawings and a comparison with
 * files. A changed quantity or target goes through Recalculate, which renews m_current and
 * m_figures before the Show methods compare them with what is on screen and update what differs.
 * The drawings take their content from m_figures and m_columns, so these must be set before a
 * Refresh. In m_columns the current calculation stands first and the files follow in the order of
 * m_compared. Closing hides the window, so its state lasts until the next opening.
 */
#include "planning/PlanningDlg.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "analysis/FixedCostText.h"
#include "analysis/PlanningText.h"
#include "files/CalculationMessages.h"
#include "planning/ComparisonTable.h"
#include "planning/SensitivityTable.h"
#include "planning/TornadoChart.h"
#include "platform/core/CallTrace.h"
#include "platform/user/window/Accessibility.h"
#include "platform/user/window/Activation.h"
#include "platform/user/window/SystemMetrics.h"

static_assert(std::size(kPlanningResultLines) == kPlanResultRows, "a caption and a value control per result row");

namespace {

// Inside the white areas, so nothing touches their edges.
constexpr int kDrawingInset = 4;
constexpr const char* kComparisonHint =
    "Bis zu zwei gespeicherte Berechnungen: \xE2\x80\x9EVergleichen mit...\xE2\x80\x9C wählen oder eine Datei auf "
    "dieses Fenster ziehen.";

CRect Inset(const CRect& area) {
    return CRect(area.left + kDrawingInset, area.top + kDrawingInset, area.right - kDrawingInset,
                 area.bottom - kDrawingInset);
}

// A null field reads as empty text, so a source that leaves one of its fields unset still gives
// ReadInputs a complete set of texts.
std::string TextOf(CWnd* field) {
    CString text;
    if (field) field->GetWindowText(text);
    return text.str();
}

// What a drawing shows, compared field by field.
bool Same(const PlanningFigure& a, const PlanningFigure& b);
bool Same(const SensitivityRow& a, const SensitivityRow& b);
bool Same(const TornadoBar& a, const TornadoBar& b);
bool Same(const ComparisonColumn& a, const ComparisonColumn& b);

// The element overloads of Same are declared above because this template finds them by ordinary
// lookup at its own definition; one declared only further down in the unnamed namespace would not
// be found.
template <class List>
bool SameElements(const List& a, const List& b) {
    // The sizes are compared first, since std::equal walks b for the length of a and would run
    // past the end of a shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) { return Same(x, y); });
}

bool Same(const PlanningFigure& a, const PlanningFigure& b) {
    return a.value == b.value && a.reason == b.reason && a.unit == b.unit && a.rounding == b.rounding;
}

bool Same(const SensitivityRow& a, const SensitivityRow& b) {
    return a.percent == b.percent && Same(a.price, b.price) && Same(a.margin, b.margin) &&
           Same(a.breakEven, b.breakEven) && Same(a.salesChange, b.salesChange) && Same(a.planProfit, b.planProfit);
}

bool Same(const TornadoBar& a, const TornadoBar& b) {
    // The view makes this a comparison of characters; two plain char pointers would be compared by
    // address.
    return std::string_view(a.factor) == b.factor && a.profitAtMinus == b.profitAtMinus &&
           a.profitAtPlus == b.profitAtPlus;
}

bool Same(const TornadoFigures& a, const TornadoFigures& b) {
    return a.reason == b.reason && a.planProfit == b.planProfit && SameElements(a.bars, b.bars);
}

bool Same(const ComparisonColumn& a, const ComparisonColumn& b) {
    return a.title == b.title && SameElements(a.cells, b.cells);
}

}  // namespace

// The callbacks capture this and read the members when they are called, not now. New figures
// therefore need no hand-over to the drawings, just a Refresh once the members are set.
CPlanningDlg::CPlanningDlg(const PlanningSource& source)
    : CDialog(IDD_PLANNING),
      m_source(source),
      m_sensitivity([this](CDC& dc, const CRect& area) {
          return SensitivityTableCells(dc, Inset(area), m_figures, kPlanningFontHeight);
      }),
      m_tornado([this](CDC& dc, const CRect& area) {
          return TornadoChartCells(dc, Inset(area), m_figures.tornado, kPlanningFontHeight);
      }),
      m_comparison([this](CDC& dc, const CRect& area) {
          return ComparisonTableCells(dc, Inset(area), m_columns, kPlanningFontHeight, kComparisonHint);
      }) {}

CPlanningDlg::~CPlanningDlg() = default;

void CPlanningDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PLAN_NAME, m_editName);
    DDX_Control(pDX, IDC_PLAN_QUANTITY, m_editPlanQuantity);
    DDX_Control(pDX, IDC_TARGET_PROFIT, m_editTargetProfit);
    // The ids of the captions and of the values each have to run without a gap from their first
    // one, because the row number is added to it.
    for (int row = 0; row < kPlanResultRows; ++row) {
        DDX_Control(pDX, IDC_PLAN_CAPTION_FIRST + row, m_captions[static_cast<size_t>(row)]);
        DDX_Control(pDX, IDC_PLAN_VALUE_FIRST + row, m_values[static_cast<size_t>(row)]);
    }
}

const MessageMap* CPlanningDlg::GetMessageMap() const {
    static const MessageEntry entries[] = {
        OnCommand<EN_CHANGE, IDC_PLAN_NAME, &CPlanningDlg::OnChangeName>(),
        OnCommand<EN_CHANGE, IDC_PLAN_QUANTITY, &CPlanningDlg::OnChangeInput>(),
        OnCommand<EN_CHANGE, IDC_TARGET_PROFIT, &CPlanningDlg::OnChangeInput>(),
        OnCommand<BN_CLICKED, IDC_COMPARE_ADD, &CPlanningDlg::OnCompareAdd>(),
        OnCommand<BN_CLICKED, IDC_COMPARE_REMOVE_FIRST, &CPlanningDlg::OnCompareRemoveFirst>(),
        OnCommand<BN_CLICKED, IDC_COMPARE_REMOVE_FIRST + 1, &CPlanningDlg::OnCompareRemoveSecond>(),
        OnCommand<BN_CLICKED, IDC_PLAN_FIXED_COSTS, &CPlanningDlg::OnFixedCosts>(),
        OnMessage<WM_DROPFILES, &CPlanningDlg::OnDropFiles>(),
    };
    static const MessageMap map{CDialog::GetMessageMap(), entries};
    return &map;
}

// Does nothing once the window exists, so Open and SetTexts can both call it first. A place
// remembered from an earlier run wins over the one beside the owner.
void CPlanningDlg::Build(CWnd* owner) {
    if (m_hWnd) return;
    m_pParentWnd = owner;
    Create(IDD_PLANNING, owner);
    if (const std::optional<CPoint> place = RestorePlanningPlace())
        SetWindowPos(nullptr, place->x, place->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    else PlaceBesideOwner(owner);
}

void CPlanningDlg::Open(CWnd* owner) {
    // Built hidden earlier, the window goes beside the owner where it stands now.
    if (m_hWnd && !m_bShown && !RestorePlanningPlace()) PlaceBesideOwner(owner);
    Build(owner);
    // Comes before ShowWindow so that the window appears with figures for what the main fields
    // hold now.
    Recalculate();
    ShowWindow(SW_SHOW);
    // Stays set after the window is hidden again. Save uses it to decide whether the window's
    // place is worth keeping, and Open uses it to leave a window alone that was on screen before.
    m_bShown = true;
    SetForegroundWindow(m_hWnd);
    GotoDlgCtrl(&m_editPlanQuantity);
}

void CPlanningDlg::SetTexts(CWnd* owner, const PlanningTexts& texts) {
    // The window must be built before the texts are set: OnInitDialog fills the fields with the
    // remembered texts and would otherwise overwrite the ones passed in.
    Build(owner);
    m_editName.SetWindowText(texts.name);
    m_editPlanQuantity.SetWindowText(texts.planQuantity);
    m_editTargetProfit.SetWindowText(texts.targetProfit);
}

PlanningTexts CPlanningDlg::Texts() const {
    // Without a window the remembered texts are the current ones, as nobody can have edited them
    // yet in this run.
    if (!m_hWnd) return RestorePlanningTexts();
    PlanningTexts texts;
    m_editName.GetWindowText(texts.name);
    m_editPlanQuantity.GetWindowText(texts.planQuantity);
    m_editTargetProfit.GetWindowText(texts.targetProfit);
    return texts;
}

BOOL CPlanningDlg::OnInitDialog() {
    // As in MFC, the base call runs DoDataExchange, which binds the control members; the captions
    // and fields below cannot be used before it.
    CDialog::OnInitDialog();
    for (int row = 0; row < kPlanResultRows; ++row) {
        CString caption = kPlanningResultLines[row].caption;
        m_captions[static_cast<size_t>(row)].SetWindowText(caption + ":");
    }
    // The captions are taken one entry further on, so row 0 shows entry 1: entry 0 is the
    // break-even, which the result rows already have. ShowFixedCostAnswers uses the same shift,
    // and the two must stay in step.
    for (int row = 0; row < kPlanFixedCostRows; ++row)
        if (CWnd* caption = GetDlgItem(IDC_PLAN_FIXED_CAPTION_FIRST + row))
            caption->SetWindowText((std::string(kFixedCostAnswerCaptions[row + 1]) + ":").c_str());
    m_sensitivity.ReplaceControl(this, IDC_PLAN_SENSITIVITY);
    m_tornado.ReplaceControl(this, IDC_PLAN_TORNADO);
    m_comparison.ReplaceControl(this, IDC_PLAN_COMPARISON);
    SetAccessibleName(&m_sensitivity, "Preisänderung");
    SetAccessibleName(&m_tornado, "Tornado-Diagramm");
    SetAccessibleName(&m_comparison, "Vergleich");
    SetAccessibleDescriber(&m_sensitivity, [this] { return DescribeSensitivityTable(m_figures); });
    SetAccessibleDescriber(&m_tornado, [this] { return DescribeTornadoChart(m_figures.tornado); });
    SetAccessibleDescriber(&m_comparison, [this] {
        // Asks m_compared and not m_columns, because the current calculation keeps a column even
        // when no file is compared.
        return m_compared.empty() ? CString(kComparisonHint) : DescribeComparisonTable(m_columns);
    });
    DragAcceptFiles(m_hWnd, TRUE);
    const PlanningTexts texts = RestorePlanningTexts();
    m_editName.SetWindowText(texts.name);
    m_editPlanQuantity.SetWindowText(texts.planQuantity);
    m_editTargetProfit.SetWindowText(texts.targetProfit);
    EnableComparisonButtons();
    Recalculate();
    return TRUE;
}

void CPlanningDlg::PlaceBesideOwner(CWnd* owner) {
    if (!owner) return;
    CRect ownerRect, ownRect;
    owner->GetWindowRect(&ownerRect);
    GetWindowRect(&ownRect);
    // The virtual screen spans all monitors and may start at a negative x, so its right edge is
    // its origin plus its width.
    const int screenRight = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    int left = ownerRect.right + 8;
    int top = ownerRect.top;
    // If there is no room on the right, the window is centred on its owner. With a screen edge at
    // 1920, an owner from 700 to 1500 and an own width of 600, 1508 + 600 is too far, so left
    // becomes 700 + (800 - 600) / 2 = 800.
    if (left + ownRect.Width() > screenRight) {
        left = ownerRect.left + (ownerRect.Width() - ownRect.Width()) / 2;
        top = ownerRect.top + (ownerRect.Height() - ownRect.Height()) / 2;
    }
    // Centring a window larger than its owner can push it off the screen: an owner at 0 with width
    // 400 and an own width of 600 give -100, which is raised to the screen's left edge.
    left = std::max(left, GetSystemMetrics(SM_XVIRTUALSCREEN));
    top = std::max(top, GetSystemMetrics(SM_YVIRTUALSCREEN));
    SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CPlanningDlg::OnChangeInput() { Recalculate(); }

// The name changes no figure, only the current column's head.
void CPlanningDlg::OnChangeName() {
    if (m_hWnd) ShowComparison();
}

ComparisonInputs CPlanningDlg::ReadInputs() {
    // As the chart reads the main fields (whole euros), and as a compared file is read.
    return ReadCalculationTexts({TextOf(m_source.price), TextOf(m_source.cost), TextOf(m_source.fixedCosts),
                                 TextOf(m_source.priceChange), TextOf(&m_editPlanQuantity),
                                 TextOf(&m_editTargetProfit)});
}

void CPlanningDlg::Recalculate() {
    if (!m_hWnd) return;
    platform::TraceCall();
    m_current = ReadInputs();
    // The breakdown goes along only when it has amounts. ReadInputs has just replaced m_current as
    // a whole, so one from an earlier pass does not linger.
    if (m_source.breakdown && HasAmounts(*m_source.breakdown)) m_current.breakdown = *m_source.breakdown;
    m_figures = ComputePlanning(m_current.planning);
    ShowFigures();
}

void CPlanningDlg::ShowFigures() {
    ShowResults();
    ShowFixedCostAnswers();
    ShowSensitivity();
    ShowTornado();
    ShowComparison();
}

void CPlanningDlg::ShowResults() {
    for (int row = 0; row < kPlanResultRows; ++row) {
        const PlanningResultLine& line = kPlanningResultLines[row];
        // The table names each row's figure by a pointer to a member, so order and captions are
        // decided there and not in this loop.
        const PlanningFigure& figure = m_figures.*line.figure;
        std::optional<PlanningFigure>& shown = m_shownResults[static_cast<size_t>(row)];
        // An empty optional means the row was never filled, so the first pass writes each row and
        // later passes just the changed ones.
        if (shown && Same(*shown, figure)) continue;
        shown = figure;
        const CString value = PlanningFigureText(figure);
        CStatic& control = m_values[static_cast<size_t>(row)];
        control.SetWindowText(value);
        SetAccessibleName(&control, CString(line.caption) + ": " + value);
    }
}

void CPlanningDlg::ShowFixedCostAnswers() {
    // The answers beyond the break-even, which the rows above show already.
    if (m_source.breakdown)
        m_fixedCostAnswers =
            ComputeFixedCostAnswers(*m_source.breakdown, ExactAmount::FromReadNumber(m_current.planning.price, 0),
                                    ExactAmount::FromReadNumber(m_current.planning.cost, 0));
    const bool filledIn = m_source.breakdown && HasAmounts(*m_source.breakdown);
    for (int row = 0; row < kPlanFixedCostRows; ++row) {
        CWnd* value = GetDlgItem(IDC_PLAN_FIXED_VALUE_FIRST + row);
        if (!value) continue;
        const CString text = filledIn
                                 ? FixedCostPeriodText(m_fixedCostAnswers.answers[static_cast<size_t>(row) + 1].year)
                                 : CString("keine Kostenzeilen eingetragen");
        // Here the control's own text serves as the memory of what is shown, so no copy is kept as
        // for the result rows.
        CString shown;
        value->GetWindowText(shown);
        if (shown == text) continue;
        value->SetWindowText(text);
        SetAccessibleName(value, CString(kFixedCostAnswerCaptions[row + 1]) + ": " + text);
    }
}

void CPlanningDlg::ShowSensitivity() {
    // Typing triggers a recalculation per change, so an unchanged table is neither redrawn nor
    // reported to screen readers again. The empty optional lets the first call through; the
    // tornado and the comparison work the same way.
    if (m_shownSensitivity && SameElements(*m_shownSensitivity, m_figures.sensitivity)) return;
    m_shownSensitivity = m_figures.sensitivity;
    m_sensitivity.Refresh();
    AccessibleDescriptionChanged(&m_sensitivity);
}

void CPlanningDlg::ShowTornado() {
    if (m_shownTornado && Same(*m_shownTornado, m_figures.tornado)) return;
    m_shownTornado = m_figures.tornado;
    m_tornado.Refresh();
    AccessibleDescriptionChanged(&m_tornado);
}

void CPlanningDlg::ShowComparison() {
    // The files' columns stay as they were computed when the list last changed.
    m_columns.resize(1 + m_compared.size());
    CString name;
    m_editName.GetWindowText(name);
    // Only the front column is computed anew, since typing cannot change the files. Recalculate
    // must have set m_current and m_figures before; a change of name alone reuses them.
    m_columns.front() = ComputeComparisonColumn(CurrentCalculationTitle(name.str()), m_current, m_figures);
    if (m_shownColumns && SameElements(*m_shownColumns, m_columns)) return;
    m_shownColumns = m_columns;
    m_comparison.Refresh();
    AccessibleDescriptionChanged(&m_comparison);
}

void CPlanningDlg::EnableComparisonButtons() {
    CWnd* add = GetDlgItem(IDC_COMPARE_ADD);
    if (!add) return;
    // Taken before: Qt moves the focus on by itself from a button that goes grey.
    CWnd* focus = GetFocus();
    add->EnableWindow(m_compared.size() < kComparedFilesMax);
    for (size_t i = 0; i < kComparedFilesMax; ++i)
        if (CWnd* remove = GetDlgItem(IDC_COMPARE_REMOVE_FIRST + static_cast<int>(i)))
            remove->EnableWindow(i < m_compared.size());
    // Nothing to do when no control had the focus, when the one that had it still works, or when
    // it is not a direct child of this window.
    if (!focus || focus->IsWindowEnabled() || focus->GetParent() != this) return;
    // The button pressed went grey: the next one that still works takes the focus.
    for (const int id : {IDC_COMPARE_REMOVE_FIRST + 1, IDC_COMPARE_REMOVE_FIRST, IDC_COMPARE_ADD, IDCANCEL})
        if (CWnd* next = GetDlgItem(id); next && next->IsWindowEnabled()) {
            // Examples: adding the second file greys the add button, and the second remove button
            // takes the focus; removing the last file greys both remove buttons, and the add
            // button takes it.
            next->SetFocus();
            return;
        }
}

bool CPlanningDlg::AddComparisonFile(const std::string& path) {
    if (!m_hWnd) return false;
    // The search for duplicates precedes the check for room, so a file already in a full list is
    // reported as already compared and the user is not told to remove one.
    for (const ComparedFile& file : m_compared)
        if (IsSameFile(file.path, path)) {
            MessageBox(("Die Datei\n\n'" + path + "'\n\nwird bereits verglichen.").c_str(), "Vergleich",
                       MB_OK | MB_ICONINFORMATION);
            return false;
        }
    if (m_compared.size() >= kComparedFilesMax) {
        MessageBox(("Die Datei\n\n'" + path +
                    "'\n\nkann nicht mehr verglichen werden: Es werden höchstens zwei Dateien mit der aktuellen "
                    "Berechnung verglichen. Entfernen Sie zuerst eine.")
                       .c_str(),
                   "Vergleich", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    CalculationStatus status;
    std::optional<ComparedFile> file = ReadComparedFile(path, status);
    if (!file) {
        MessageBox(OpenFailureMessage(path, status).c_str(), "Fehler", MB_OK | MB_ICONSTOP);
        return false;
    }
    // The list changes only after the file was read, so each failure above leaves the comparison
    // as it was.
    m_compared.push_back(std::move(*file));
    ComparedFilesChanged();
    return true;
}

// An index past the end is ignored. When the first of two files goes, the second moves up to index
// 0, which is why the titles and button names are built again afterwards.
void CPlanningDlg::RemoveComparisonFile(size_t index) {
    if (index >= m_compared.size()) return;
    m_compared.erase(m_compared.begin() + static_cast<std::ptrdiff_t>(index));
    ComparedFilesChanged();
}

// To be called after each change of m_compared: it rebuilds the files' columns behind the current
// one, then the names and states of the buttons, and last the drawing. ShowComparison relies on
// column i + 1 belonging to file i.
void CPlanningDlg::ComparedFilesChanged() {
    // A file's place in the list is in its column's title.
    m_columns.resize(1);
    for (size_t i = 0; i < m_compared.size(); ++i)
        m_columns.push_back(ComputeComparisonColumn(ComparedFileTitle(i, m_compared[i]), m_compared[i].inputs));
    // A screen reader hears which file a button takes out; a grey one speaks its text.
    for (size_t i = 0; i < kComparedFilesMax; ++i)
        SetAccessibleName(GetDlgItem(IDC_COMPARE_REMOVE_FIRST + static_cast<int>(i)),
                          i < m_compared.size()
                              ? ("Datei " + std::to_string(i + 1) + " entfernen: " + m_compared[i].name).c_str()
                              : "");
    EnableComparisonButtons();
    ShowComparison();
}

void CPlanningDlg::OnCompareAdd() {
    if (!m_source.askCalculation) return;
    const std::string path = m_source.askCalculation(this);
    // An empty path means that no file was chosen, which is no error and needs no message.
    if (!path.empty()) AddComparisonFile(path);
}

void CPlanningDlg::OnFixedCosts() {
    if (m_source.openFixedCosts) m_source.openFixedCosts();
}

void CPlanningDlg::OnCompareRemoveFirst() { RemoveComparisonFile(0); }
void CPlanningDlg::OnCompareRemoveSecond() { RemoveComparisonFile(1); }

void CPlanningDlg::OnDropFiles(HDROP drop) {
    std::vector<std::string> paths;
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The queried length leaves out the terminating zero, hence the + 1. A path of 10 bytes
        // gets a buffer of 11, and the resize to the copied length takes the zero off again.
        std::string path(DragQueryFileA(drop, i, nullptr, 0) + 1, '\0');
        path.resize(DragQueryFileA(drop, i, path.data(), static_cast<UINT>(path.size())));
        if (!path.empty()) paths.push_back(std::move(path));
    }
    // The paths are copies by now, so the handle can be released before the message boxes below
    // hold up the method.
    DragFinish(drop);
    // Files beyond the room left are named in one box, not a box each.
    const size_t room = kComparedFilesMax - std::min(kComparedFilesMax, m_compared.size());
    // A path that is refused still uses up its turn: with room for two and three files dropped,
    // the third is named below even if the first could not be read.
    for (size_t i = 0; i < paths.size() && i < room; ++i) AddComparisonFile(paths[i]);
    if (paths.size() <= room) return;
    constexpr size_t kNamedMost = 5;
    std::string text =
        "Es werden höchstens zwei Dateien mit der aktuellen Berechnung verglichen; entfernen Sie "
        "zuerst eine. Nicht verglichen:\n";
    for (size_t i = room; i < paths.size() && i < room + kNamedMost; ++i) text += "\n'" + paths[i] + "'";
    // With room for 1 and 8 files dropped, indexes 1 to 5 are named and 8 - 1 - 5 = 2 are counted
    // as further ones.
    if (paths.size() > room + kNamedMost)
        text += "\nund " + std::to_string(paths.size() - room - kNamedMost) + " weitere";
    MessageBox(text.c_str(), "Vergleich", MB_OK | MB_ICONINFORMATION);
}

void CPlanningDlg::Save() {
    if (!m_hWnd) return;
    const PlanningTexts texts = Texts();
    // A window built just to hold texts, as SetTexts does, was never placed by the user, so its
    // texts are saved without a position.
    if (!m_bShown) {
        SavePlanningTexts(texts);
        return;
    }
    CRect place;
    GetWindowRect(&place);
    SavePlanning(texts, CPoint(place.left, place.top));
}

void CPlanningDlg::OnOK() {
    // Enter changes nothing, as in the main window.
}

// Hiding instead of destroying keeps the fields and the compared files for the next Open, and Save
// can still read them from the hidden window.
void CPlanningDlg::OnCancel() { ShowWindow(SW_HIDE); }
