// A window of the planning dialog that paints one drawing of the figures
// (the sensitivity table or the tornado chart) on white, over the area of a
// placeholder control of the template.
#pragma once

#include "analysis/PlanningFigures.h"
#include "platform/user/window/CWnd.h"

class CPlanningDrawing : public CWnd {
public:
    using Painter = void (*)(CDC& dc, const CRect& area, const PlanningFigures& figures);

    explicit CPlanningDrawing(Painter painter) : m_painter(painter) {}

    // Takes the place of the dialog's control `id`, which goes.
    BOOL ReplaceControl(CWnd* dialog, int id);
    // The figures to paint; the caller keeps them alive.
    void Show(const PlanningFigures* figures);

protected:
    const MessageMap* GetMessageMap() const override;
    void OnPaint();

private:
    Painter m_painter;
    const PlanningFigures* m_figures = nullptr;
};

// The character height the window's drawings use: the dialog font's.
constexpr int kPlanningFontHeight = 11;
