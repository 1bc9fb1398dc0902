/*
 * Holds the chart's series and settings and picks the drawing by chart type. OnPaint and DrawOn
 * both end in Paint, which recalculates a line chart's layout before drawing it. A series comes
 * into being with its first AddPoint, so a colour, width, marker or name set for its id earlier is
 * refused with false. Here only the three title setters call Refresh.
 */
#include "chart/DataChart.h"

#include <cstdlib>
#include <ctime>

#include "platform/user/window/CPaintDC.h"

namespace {
constexpr int kMaxYDivisions = 100;
}

CDataChart::CDataChart() : m_pSeriesList(std::make_unique<CChartObjectList>()) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

CDataChart::~CDataChart() {
    m_pSeriesList->RemoveAll();
    m_pSeriesList.reset();
    m_strTitle.Empty();
    m_strYAxisTitle.Empty();
    m_strXAxisTitle.Empty();
}

const MessageMap* CDataChart::GetMessageMap() const {
    static const MessageEntry entries[] = {
        OnMessage<WM_PAINT, &CDataChart::OnPaint>(),
    };
    static const MessageMap map{CWnd::GetMessageMap(), entries};
    return &map;
}

void CDataChart::OnPaint() {
    CPaintDC dc(this);
    Paint(dc);
}

void CDataChart::DrawOn(CDC& dc, CSize size) {
    // The address of a parameter of this call, so it has to be cleared before returning; a later
    // window paint would otherwise read a size that no longer exists.
    m_pDrawingSize = &size;
    Paint(dc);
    m_pDrawingSize = nullptr;
}

void CDataChart::SetPaperLayout(bool paper) { m_bPaperLayout = paper; }

void CDataChart::Paint(CDC& dc) {
    if (m_nChartType == kChartLine) {
        if (m_bPaperLayout) CalcPaperLayout(dc);
        else CalcLayout();
        DrawLineChart(dc);
    } else if (m_nChartType == kChartPie) {
        DrawPieCharts(dc);
    }
}

// Accepts any kind, but Paint draws only for 1 and 4 and does nothing for the rest.
bool CDataChart::SetChartType(int kind) {
    m_nChartType = kind;
    return true;
}

void CDataChart::AddPoint(int id, int x, double y) {
    if (CDataSeries* series = FindSeries(id)) {
        series->AddPoint(x, y);
        return;
    }
    auto series = std::make_unique<CDataSeries>();
    series->SetID(id);
    series->AddPoint(x, y);
    if (series->GetName().IsEmpty()) {
        CString name;
        name.Format("Data Series %d", id);
        series->SetName(name);
    }
    m_pSeriesList->AddTail(std::move(series));
}

bool CDataChart::SetSeriesName(int id, const CString& name) {
    CDataSeries* series = FindSeries(id);
    if (!series) return false;
    series->SetName(name);
    return true;
}

bool CDataChart::SetSeriesColor(int id, COLORREF color) {
    CDataSeries* series = FindSeries(id);
    return series ? series->SetColor(color) : false;
}

bool CDataChart::SetSeriesWidth(int id, int width) {
    CDataSeries* series = FindSeries(id);
    return series ? series->SetWidth(width) : false;
}

bool CDataChart::SetSeriesMarker(int id, int marker) {
    CDataSeries* series = FindSeries(id);
    return series ? series->SetMarker(marker) : false;
}

bool CDataChart::SetTitle(const CString& title) {
    m_strTitle = title;
    return Refresh();
}

bool CDataChart::SetYAxisTitle(const CString& title) {
    m_strYAxisTitle = title;
    return Refresh();
}

bool CDataChart::SetXAxisTitle(const CString& title) {
    m_strXAxisTitle = title;
    return Refresh();
}

bool CDataChart::SetXStep(int step) {
    m_nXStep = step < 1 ? 1 : step;
    return true;
}

bool CDataChart::SetYDivisions(int divisions) {
    // Clamped to 0..100: 250 becomes 100, -5 becomes 0.
    if (divisions >= kMaxYDivisions) m_nYDivisions = kMaxYDivisions;
    else if (divisions <= 0) m_nYDivisions = 0;
    else m_nYDivisions = divisions;
    return true;
}

int CDataChart::GetYDivisions() const { return m_nYDivisions; }

bool CDataChart::Refresh() {
    InvalidateRect(nullptr, TRUE);
    // Sent, not posted: the parent's handler runs before Refresh returns, so setting three titles
    // in a row runs it three times.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_PAINT, 0, 0);
    return true;
}

// Searches by id, not position; counting upwards lets GetAt advance its cursor one node per step
// instead of rewalking the list.
CDataSeries* CDataChart::FindSeries(int id) const {
    for (int i = 0; i < m_pSeriesList->GetCount(); ++i) {
        CDataSeries* series = SeriesAt(i);
        if (series && series->GetID() == id) return series;
    }
    return nullptr;
}

// The unchecked cast holds only while the list contains nothing but CDataSeries, which is what
// AddPoint appends. A null from GetAt stays null.
CDataSeries* CDataChart::SeriesAt(int index) const { return static_cast<CDataSeries*>(m_pSeriesList->GetAt(index)); }
