/*
 * Keeps a series' points in order of addition together with running x and y ranges, so that asking
 * for a range needs no scan. AddPoint is what fills the list and widens the ranges; GetPoint and
 * Lookup read the list back. The drawing attributes are plain stored values, of which only the
 * width is clamped.
 */
#include "chart/DataSeries.h"

#include <cstdlib>

#include "chart/ChartPalette.h"
#include "chart/DataSet.h"

namespace {
// The marker kinds are not consecutive numbers, so the constructor picks an index into this table;
// its modulus of 5 must match the table's length.
constexpr int kMarkerChoices[] = {kMarkerNone, kMarkerTriangle, kMarkerSquare, kMarkerCircle, kMarkerDiamond};
constexpr int kMinWidth = 1;
constexpr int kMaxWidth = 10;
}  // namespace

CDataSeries::CDataSeries() : m_pPoints(std::make_unique<CChartObjectList>()) {
    m_crColor = kChartPalette[static_cast<size_t>(std::rand() % static_cast<int>(kChartPalette.size()))];
    m_nMarker = kMarkerChoices[std::rand() % 5];
}

CDataSeries::~CDataSeries() {
    m_pPoints->RemoveAll();
    m_pPoints.reset();
}

void CDataSeries::SetID(int id) { m_nID = id; }
int CDataSeries::GetID() const { return m_nID; }

bool CDataSeries::SetColor(COLORREF color) {
    m_crColor = color;
    return true;
}
COLORREF CDataSeries::GetColor() const { return m_crColor; }

bool CDataSeries::SetWidth(int width) {
    // For example, 25 is stored as 10 and 0 or a negative width as 1.
    if (width >= kMaxWidth) m_nWidth = kMaxWidth;
    else if (width <= kMinWidth) m_nWidth = kMinWidth;
    else m_nWidth = width;
    return true;
}
int CDataSeries::GetWidth() const { return m_nWidth; }

bool CDataSeries::SetMarker(int marker) {
    m_nMarker = marker;
    return true;
}
int CDataSeries::GetMarker() const { return m_nMarker; }

bool CDataSeries::SetMarkerSize(int size) {
    m_nMarkerSize = size;
    return true;
}
int CDataSeries::GetMarkerSize() const { return m_nMarkerSize; }

bool CDataSeries::SetLegendFontSize(int size) {
    m_nLegendFontSize = size;
    return true;
}
int CDataSeries::GetLegendFontSize() const { return m_nLegendFontSize; }

bool CDataSeries::GetXRange(int& minX, int& maxX) const {
    if (GetCount() == 0) return false;
    minX = m_nMinX;
    maxX = m_nMaxX;
    return true;
}

bool CDataSeries::GetYRange(double& minY, double& maxY) const {
    if (GetCount() == 0) return false;
    minY = m_dMinY;
    maxY = m_dMaxY;
    return true;
}

int CDataSeries::GetCount() const { return m_pPoints->GetCount(); }

bool CDataSeries::Lookup(int x, double& y) const {
    // A linear search: with points (3, 1.0) and (3, 2.0), looking up 3 gives 1.0. Without a match
    // y stays untouched.
    for (int i = 0; i < GetCount(); ++i) {
        const auto* point = static_cast<const CDataSet*>(m_pPoints->GetAt(i));
        if (point && point->GetX() == x) {
            y = point->GetY();
            return true;
        }
    }
    return false;
}

void CDataSeries::AddPoint(int x, double y) {
    m_pPoints->AddTail(std::make_unique<CDataSet>(x, y));
    // The point is already in the list, so a count of 1 means it is the first. It must set the
    // ranges outright: widening from the initial zeros would give points 5 to 9 a minimum of 0.
    if (GetCount() == 1) {
        m_nMinX = m_nMaxX = x;
        m_dMinY = m_dMaxY = y;
        return;
    }
    if (x < m_nMinX) m_nMinX = x;
    if (x > m_nMaxX) m_nMaxX = x;
    if (y < m_dMinY) m_dMinY = y;
    if (y > m_dMaxY) m_dMaxY = y;
}

bool CDataSeries::GetPoint(int index, int& x, double& y) const {
    if (index < 0 || index >= GetCount()) return false;
    // The cast holds because AddPoint puts nothing but CDataSet objects into this private list.
    const auto* point = static_cast<const CDataSet*>(m_pPoints->GetAt(index));
    if (!point) return false;
    x = point->GetX();
    y = point->GetY();
    return true;
}
