// The window a tooltip shows its text in: a label of Qt's tooltip kind that
// takes its text as plain text, below the pointer and kept on the screen.
#pragma once

#include <string>

#include <QLabel>
#include <QPointer>

#include "platform/core/win_types.h"

class QWidget;

namespace platform::qt {

class TipWindow {
public:
    TipWindow() = default;
    ~TipWindow();
    TipWindow(const TipWindow&) = delete;
    TipWindow& operator=(const TipWindow&) = delete;

    // `owner` is the widget of the tool; its top-level window carries the tip
    // (Wayland places a tip only relative to a window of the program).
    void Show(QWidget* owner, const std::string& text, POINT screenPoint);
    void SetText(const std::string& text);
    void Hide();
    // The label on screen now, null while hidden (for tests).
    QLabel* Label() const;

private:
    QPointer<QLabel> m_label;
};

}  // namespace platform::qt
