// Running a dialog: modal in a nested loop with its owner disabled, or modeless.
#include "platform/user/dialogs/CDialog.h"
#include "platform/user/dialogs/ModalOwner.h"
#include "platform/user/dialogs/qt/DialogControls.h"
#include "platform/user/window/qt/WidgetAccess.h"

using platform::qt::WidgetOf;

BOOL CDialog::RunInitDialog() {
    if (OnInitDialog() && !m_ended) {
        for (const auto& control : m_impl->controls) {
            if (control.TakesTabStop()) {
                control.widget->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    return TRUE;
}

INT_PTR CDialog::DoModal() {
    m_ended = false;
    m_nModalResult = -1;
    // A dialog without a parent belongs to the main window, as on Windows.
    CWnd* owner = ModalOwner::SafeOwner(m_pParentWnd, this);
    if (!BuildFromTemplate(m_nIDTemplate, owner)) return -1;
    ModalOwner modal(owner);

    RunInitDialog();
    if (!m_ended) {
        if (QWidget* widget = WidgetOf(this)) {
            widget->setWindowModality(Qt::ApplicationModal);
            // A box with an owner comes up over the middle of its owner.
            if (QWidget* ownerWidget = WidgetOf(owner)) {
                const QRect ownerFrame = ownerWidget->window()->frameGeometry();
                widget->move(ownerFrame.center() - QPoint(widget->width() / 2, widget->height() / 2));
            }
            widget->show();
        }
        if (!m_ended) m_impl->loop.exec();
    }
    modal.HandBack();
    DestroyWindow();
    return m_nModalResult;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    m_ended = false;
    if (!BuildFromTemplate(templateId, parent)) return FALSE;
    RunInitDialog();
    if (!m_ended)
        if (QWidget* widget = WidgetOf(this)) widget->show();
    return TRUE;
}

void CDialog::EndDialog(int result) {
    m_nModalResult = result;
    m_ended = true;
    // A modal box stays until its owner is back; DoModal then destroys it.
    if (m_impl->loop.isRunning()) {
        m_impl->loop.exit(result);
        return;
    }
    if (QWidget* widget = WidgetOf(this)) widget->hide();
}
