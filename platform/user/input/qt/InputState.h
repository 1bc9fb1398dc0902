// What the message translation remembers between events: the capture, the
// leave and hover tracking of each window, the pointer position of the last
// message taken from the queue and the keys held down.
#pragma once

#include <functional>

#include <QPoint>
#include <Qt>

#include "platform/user/window/CWnd.h"

class QKeyEvent;
class QWidget;

namespace platform::qt {

CWnd* CaptureWindow();
// Null releases the capture.
void SetCaptureWindow(CWnd* wnd);

void StartTracking(CWnd* wnd, DWORD kinds, UINT hoverMs);
void CancelTracking(CWnd* wnd, DWORD kinds);
// The window is going away: it holds no capture and is tracked no more.
void ForgetInputOf(CWnd* wnd);

// Every mouse event the translation takes: its screen position, buttons and modifiers.
void NoteMouseEvent(const QPoint& global, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
void NoteKeyEvent(const QKeyEvent* event);
// A mouse message went to `wnd`: a hover waits for the pointer to rest again once it moved away.
void NotePointerOver(CWnd* wnd);
// The window under the pointer at the last mouse message (null: none of ours).
void NotePointerWindow(CWnd* wnd);
// Qt says the pointer left the widget of `wnd`; the observers hear it too.
void NotePointerLeft(CWnd* wnd);
// Whoever wants to hear of such a leave (a tooltip hides its tip at once)
// registers for as long as it lives; the key ends the registration.
int ObservePointerLeaves(std::function<void(CWnd*)> observer);
void StopObservingPointerLeaves(int key);
// Sends WM_MOUSELEAVE to every tracking window the pointer is no longer over.
void CheckTrackedLeaves();

// Where the pointer was when the message being handled was queued (GetMessagePos).
POINT MessagePos();
// A message is taken from the queue that was queued with the pointer at `global`.
void NoteMessagePos(const QPoint& global);
// The pointer's screen position as the last mouse event told it.
QPoint PointerPos();
POINT CursorPos();
bool IsKeyDown(UINT virtualKey);
UINT MouseKeyFlags();

}  // namespace platform::qt
