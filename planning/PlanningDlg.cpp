#include "planning/PlanningDlg.h"

#include <algorithm>
#include <iterator>

#include "analysis/PlanningText.h"
#include "planning/PlanningPersistence.h"
#include "planning/SensitivityTable.h"
#include "planning/TornadoChart.h"
#include "platform/user/window/Accessibility.h"
#include "platform/user/window/Activation.h"
#include "platform/user/window/SystemMetrics.h"
#include "util/NumberFormat.h"

static_assert(std::size(kPlanningResultLines) == kPlanResultRows, "a caption and a value control per result row");

namespace {

// Inside the white areas, so nothing touches their edges.
constexpr int kDrawingInset = 4;

void PaintSensitivity(CDC& dc, const CRect& area, const PlanningFigures& figures) {
    const CRect inner(area.left + kDrawingInset, area.top + kDrawingInset, area.right - kDrawingInset,
                      area.bottom - kDrawingInset);
    DrawSensitivityTable(dc, inner, figures, kPlanningFontHeight);
}

void PaintTornado(CDC& dc, const CRect& area, const PlanningFigures& figures) {
    const CRect inner(area.left + kDrawingInset, area.top + kDrawingInset, area.right - kDrawingInset,
                      area.bottom - kDrawingInset);
    DrawTornadoChart(dc, inner, figures.tornado, kPlanningFontHeight);
}

// An empty field (blanks count as empty) is no input at all; anything else
// reads as the main fields do, with 2 decimals.
std::optional<double> ReadOptional(CWnd& field) {
    CString text;
    field.GetWindowText(text);
    text.Trim();
    if (text.IsEmpty()) return std::nullopt;
    return ReadNumberFromWindow(2, &field, true);
}

}  // namespace

CPlanningDlg::CPlanningDlg(const PlanningSource& source)
    : CDialog(IDD_PLANNING), m_source(source), m_sensitivity(PaintSensitivity), m_tornado(PaintTornado) {}

CPlanningDlg::~CPlanningDlg() = default;

void CPlanningDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PLAN_QUANTITY, m_editPlanQuantity);
    DDX_Control(pDX, IDC_TARGET_PROFIT, m_editTargetProfit);
    for (int row = 0; row < kPlanResultRows; ++row) {
        DDX_Control(pDX, IDC_PLAN_CAPTION_FIRST + row, m_captions[static_cast<size_t>(row)]);
        DDX_Control(pDX, IDC_PLAN_VALUE_FIRST + row, m_values[static_cast<size_t>(row)]);
    }
}

const MessageMap* CPlanningDlg::GetMessageMap() const {
    static const MessageEntry entries[] = {
        OnCommand<EN_CHANGE, IDC_PLAN_QUANTITY, &CPlanningDlg::OnChangeInput>(),
        OnCommand<EN_CHANGE, IDC_TARGET_PROFIT, &CPlanningDlg::OnChangeInput>(),
    };
    static const MessageMap map{CDialog::GetMessageMap(), entries};
    return &map;
}

void CPlanningDlg::Open(CWnd* owner) {
    if (!m_hWnd) {
        m_pParentWnd = owner;
        Create(IDD_PLANNING, owner);
        if (const std::optional<CPoint> place = RestorePlanningPlace())
            SetWindowPos(nullptr, place->x, place->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        else PlaceBesideOwner(owner);
    }
    Recalculate();
    ShowWindow(SW_SHOW);
    SetForegroundWindow(m_hWnd);
    m_editPlanQuantity.SetFocus();
}

BOOL CPlanningDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int row = 0; row < kPlanResultRows; ++row) {
        CString caption = kPlanningResultLines[row].caption;
        m_captions[static_cast<size_t>(row)].SetWindowText(caption + ":");
    }
    m_sensitivity.ReplaceControl(this, IDC_PLAN_SENSITIVITY);
    m_tornado.ReplaceControl(this, IDC_PLAN_TORNADO);
    SetAccessibleName(&m_sensitivity, "Preisänderung");
    SetAccessibleName(&m_tornado, "Tornado-Diagramm");
    const PlanningTexts texts = RestorePlanningTexts();
    m_editPlanQuantity.SetWindowText(texts.planQuantity);
    m_editTargetProfit.SetWindowText(texts.targetProfit);
    Recalculate();
    return TRUE;
}

void CPlanningDlg::PlaceBesideOwner(CWnd* owner) {
    if (!owner) return;
    CRect ownerRect, ownRect;
    owner->GetWindowRect(&ownerRect);
    GetWindowRect(&ownRect);
    const int screenRight = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    int left = ownerRect.right + 8;
    int top = ownerRect.top;
    if (left + ownRect.Width() > screenRight) {
        left = ownerRect.left + (ownerRect.Width() - ownRect.Width()) / 2;
        top = ownerRect.top + (ownerRect.Height() - ownRect.Height()) / 2;
    }
    left = std::max(left, GetSystemMetrics(SM_XVIRTUALSCREEN));
    top = std::max(top, GetSystemMetrics(SM_YVIRTUALSCREEN));
    SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CPlanningDlg::OnChangeInput() { Recalculate(); }

PlanningInputs CPlanningDlg::ReadInputs() const {
    PlanningInputs inputs;
    // As the chart reads them: whole euros.
    inputs.cost = ReadNumberFromWindow(0, m_source.cost, true);
    inputs.price = ReadNumberFromWindow(0, m_source.price, true);
    inputs.fixedCosts = ReadNumberFromWindow(0, m_source.fixedCosts, true);
    auto* self = const_cast<CPlanningDlg*>(this);
    inputs.planQuantity = ReadOptional(self->m_editPlanQuantity);
    inputs.targetProfit = ReadOptional(self->m_editTargetProfit);
    return inputs;
}

void CPlanningDlg::Recalculate() {
    if (!m_hWnd) return;
    m_figures = ComputePlanning(ReadInputs());
    ShowFigures();
}

void CPlanningDlg::ShowFigures() {
    ShowResults();
    ShowSensitivity();
    ShowTornado();
}

void CPlanningDlg::ShowResults() {
    for (int row = 0; row < kPlanResultRows; ++row) {
        const PlanningResultLine& line = kPlanningResultLines[row];
        const CString value = PlanningFigureText(m_figures.*line.figure);
        CStatic& control = m_values[static_cast<size_t>(row)];
        control.SetWindowText(value);
        SetAccessibleName(&control, CString(line.caption) + ": " + value);
    }
}

void CPlanningDlg::ShowSensitivity() {
    m_sensitivity.Show(&m_figures);
    SetAccessibleDescription(&m_sensitivity, DescribeSensitivityTable(m_figures));
}

void CPlanningDlg::ShowTornado() {
    m_tornado.Show(&m_figures);
    SetAccessibleDescription(&m_tornado, DescribeTornadoChart(m_figures.tornado));
}

void CPlanningDlg::Save() {
    if (!m_hWnd) return;
    PlanningTexts texts;
    m_editPlanQuantity.GetWindowText(texts.planQuantity);
    m_editTargetProfit.GetWindowText(texts.targetProfit);
    CRect place;
    GetWindowRect(&place);
    SavePlanning(texts, CPoint(place.left, place.top));
}

void CPlanningDlg::OnOK() {
    // Enter changes nothing, as in the main window.
}

void CPlanningDlg::OnCancel() { ShowWindow(SW_HIDE); }
