#include "platform/user/dialogs/ModalOwner.h"

#include <vector>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/user/dialogs/qt/FileDeletionGuard.h"
#include "platform/user/dialogs/qt/ModalKeyboard.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/OwnerFocus.h"
#include "platform/user/window/qt/WidgetAccess.h"

using platform::qt::WidgetOf;
using platform::qt::WindowOf;

struct ModalOwner::State {
    QPointer<QWidget> owner;
    QPointer<QWidget> focus;
    bool disabled = false;
    bool handedBack = false;
};

namespace {

std::vector<ModalOwner*>& Boxes() {
    static std::vector<ModalOwner*> boxes;
    return boxes;
}

CWnd* TopLevelOf(CWnd* wnd) {
    QWidget* widget = WidgetOf(wnd);
    return widget ? WindowOf(widget->window()) : nullptr;
}

}  // namespace

CWnd* ModalOwner::SafeOwner(CWnd* wnd, const CWnd* box) {
    CWnd* owner = TopLevelOf(wnd);
    if (!owner)
        if (CWinApp* app = AfxGetApp()) owner = TopLevelOf(app->m_pMainWnd);
    if (!owner) owner = WindowOf(QApplication::activeWindow());
    return owner == box ? nullptr : owner;
}

ModalOwner::ModalOwner(CWnd* owner) : m_state(new State) {
    platform::qt::KeepModalWindowsReachable();
    platform::qt::KeepEveryFileDialogFromDeleting();
    CWnd* top = TopLevelOf(owner);
    if (top) {
        m_state->owner = WidgetOf(top);
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window() == m_state->owner) m_state->focus = focus;
        if (top->IsWindowEnabled()) {
            top->EnableWindow(FALSE);
            m_state->disabled = true;
        }
    }
    Boxes().push_back(this);
}

ModalOwner::~ModalOwner() {
    HandBack();
    delete m_state;
}

CWnd* ModalOwner::Owner() const { return WindowOf(m_state->owner); }

void ModalOwner::HandBack() {
    if (m_state->handedBack) return;
    m_state->handedBack = true;
    auto& boxes = Boxes();
    std::erase(boxes, this);
    CWnd* owner = Owner();
    if (!owner) return;
    if (m_state->disabled) owner->EnableWindow(TRUE);
    // An owner that is not shown yet is not brought up.
    QWidget* ownerWidget = m_state->owner;
    if (!ownerWidget->isVisible()) return;
    // The control that had the focus is the one to get it back, whatever Qt
    // remembers for the window meanwhile (a control disabled and enabled again
    // while the box was up hands Qt's memory on to the next one); at once,
    // while the box is still up, so the focus moves from the box to that
    // control as on Windows.
    platform::qt::ActivateWithFocus(ownerWidget, m_state->focus);
}

void ModalOwner::HandBackInnermost() {
    if (!Boxes().empty()) Boxes().back()->HandBack();
}
