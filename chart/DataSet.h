// One data point: an integer x and a floating-point y.
#pragma once

#include "chart/ChartObject.h"

class CDataSet : public CChartObject {
public:
    CDataSet() = default;
    CDataSet(int x, double y) : m_nX(x), m_dY(y) {}
    ~CDataSet() override;

    void SetX(int x) { m_nX = x; }
    int GetX() const { return m_nX; }
    void SetY(double y) { m_dY = y; }
    double GetY() const { return m_dY; }

private:
    int m_nX = 0;
    double m_dY = 0.0;
};
