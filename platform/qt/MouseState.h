// Pointer and keyboard state the message translation keeps for Win32 calls
// that ask about "now": the cursor target and the keys held down.
#pragma once

#include <QPointer>
#include <QWidget>

#include <set>

class QKeyEvent;

namespace platform::qt {

// While WM_SETCURSOR is being answered, SetCursor applies to this widget.
class CursorTargetScope {
public:
    explicit CursorTargetScope(QWidget* widget);
    ~CursorTargetScope();
    static QWidget* Current();

private:
    QPointer<QWidget> m_previous;
};

// Keys held down, tracked from key events (left and right keys apart).
class KeyState {
public:
    static KeyState& Instance();
    void Record(const QKeyEvent* event, bool down);
    bool IsDown(unsigned virtualKey) const;

private:
    std::set<unsigned> m_down;
};

}  // namespace platform::qt
