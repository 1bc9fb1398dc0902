// A window of the planning dialog that paints one drawing (the sensitivity
// table, the tornado chart, the comparison) on white, over the area of a
// placeholder control of the template.
#pragma once

#include <functional>

#include "platform/user/window/CWnd.h"

class CPlanningDrawing : public CWnd {
public:
    // Paints the drawing into the window's client area; it reads what it
    // shows when called, so Refresh is all a change needs.
    using Painter = std::function<void(CDC& dc, const CRect& area)>;

    explicit CPlanningDrawing(Painter painter) : m_painter(std::move(painter)) {}

    // Takes the place of the dialog's control `id`, which goes.
    BOOL ReplaceControl(CWnd* dialog, int id);
    // Paints again what the painter shows now.
    void Refresh();

protected:
    const MessageMap* GetMessageMap() const override;
    void OnPaint();

private:
    Painter m_painter;
};

// The character height the window's drawings use: the dialog font's.
constexpr int kPlanningFontHeight = 11;
