// A data series: its points in the order they were added, their x and y
// ranges, and how the series is drawn (colour, pen width, marker, legend font
// size). A new series draws a random palette colour and marker.
#pragma once

#include <memory>

#include "chart/ChartObject.h"
#include "chart/ChartObjectList.h"
#include "platform/core/CString.h"
#include "platform/core/win_types.h"

// Marker kinds; any other value draws no marker.
constexpr int kMarkerNone = 0;
constexpr int kMarkerTriangle = 1;
constexpr int kMarkerSquare = 2;
constexpr int kMarkerCircle = 4;
constexpr int kMarkerDiamond = 8;

class CDataSeries : public CChartObject {
public:
    CDataSeries();
    ~CDataSeries() override;

    virtual void SetID(int id);
    virtual int GetID() const;
    virtual bool SetColor(COLORREF color);
    virtual COLORREF GetColor() const;
    virtual bool SetWidth(int width);  // clamped to 1..10
    virtual int GetWidth() const;
    virtual bool SetMarker(int marker);
    virtual int GetMarker() const;
    virtual bool SetMarkerSize(int size);
    virtual int GetMarkerSize() const;
    virtual bool SetLegendFontSize(int size);
    virtual int GetLegendFontSize() const;
    // False while the series has no point; the outputs are then untouched.
    virtual bool GetXRange(int& minX, int& maxX) const;
    virtual bool GetYRange(double& minY, double& maxY) const;
    virtual int GetCount() const;
    // The y of the first point (in order of addition) whose x equals `x`.
    virtual bool Lookup(int x, double& y) const;

    void SetName(const CString& name) { m_strName = name; }
    CString GetName() const { return m_strName; }
    void AddPoint(int x, double y);
    bool GetPoint(int index, int& x, double& y) const;

private:
    int m_nID = -1;
    CString m_strName;
    std::unique_ptr<CChartObjectList> m_pPoints;
    int m_nMinX = 0;
    int m_nMaxX = 0;
    double m_dMinY = 0.0;
    double m_dMaxY = 0.0;
    COLORREF m_crColor = 0;
    int m_nMarker = kMarkerNone;
    int m_nMarkerSize = 2;
    int m_nWidth = 2;
    int m_nLegendFontSize = 12;
};
