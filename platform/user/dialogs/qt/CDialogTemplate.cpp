// A dialog's window and controls built from its template of the resource table.
#include "platform/user/dialogs/CDialog.h"
#include "platform/user/dialogs/Resources.h"
#include "platform/user/dialogs/qt/DialogControls.h"
#include "platform/user/dialogs/qt/EditLabels.h"
#include "platform/user/dialogs/qt/TemplateControls.h"
#include "platform/user/window/qt/HostedWidget.h"
#include "platform/user/window/qt/NativeState.h"
#include "platform/user/window/qt/WidgetAccess.h"

using platform::qt::HostedWidget;
using platform::qt::WidgetOf;

// Makes the window, then its controls, then the accessible names of the edits. Fails when the
// template is unknown or the dialog already has a window, so the old window must be destroyed
// before building again. The window is left hidden: DoModal and Create show it after
// RunInitDialog.
BOOL CDialog::BuildFromTemplate(UINT templateId, CWnd* parent) {
    const DialogTemplate* tmpl = AfxFindDialogTemplate(static_cast<int>(templateId));
    if (!tmpl || m_hWnd) return FALSE;
    QWidget* parentWidget = WidgetOf(parent);
    // CustomizeWindowHint drops Qt's default title bar hints, so just the ones listed here apply,
    // with a minimise button only if the template has WS_MINIMIZEBOX.
    auto* window = new HostedWidget<QWidget>(
        parentWidget, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          ((tmpl->style & WS_MINIMIZEBOX) ? Qt::WindowMinimizeButtonHint : Qt::WindowType(0)) |
                          Qt::WindowCloseButtonHint);
    PlatformAccess::Attach(this, window, 0, tmpl->style, tmpl->exStyle);
    // Dialogs and every control class of a template ask for double clicks.
    PlatformAccess::State(this)->classDoubleClicks = true;
    window->setWindowTitle(QString::fromUtf8(tmpl->caption));
    window->setFont(platform::qt::DialogFont());
    window->setFixedSize(DialogUnitsToPixelsX(tmpl->cx), DialogUnitsToPixelsY(tmpl->cy));
    // Closing the widget must not delete it, as the dialog goes on using it until the window is
    // destroyed.
    window->setAttribute(Qt::WA_DeleteOnClose, false);

    m_impl->controls.clear();
    for (const DialogItemTemplate& item : tmpl->items) {
        QWidget* widget = platform::qt::MakeTemplateControl(item, window);
        // An item without a widget gets no entry in the list, so the Tab order and ChildAt pass
        // over it.
        if (!widget) continue;
        const int left = DialogUnitsToPixelsX(item.x), top = DialogUnitsToPixelsY(item.y);
        // The size is the difference of two converted edges, so neighbouring items meet without a
        // gap whatever the rounding. If a unit were 1.5 pixels, rounded down, x 3 and cx 3 would
        // give the edges 4 and 9 and a width of 5, while converting cx alone would give 4.
        widget->setGeometry(left, top, DialogUnitsToPixelsX(item.x + item.cx) - left,
                            DialogUnitsToPixelsY(item.y + item.cy) - top);
        // An icon keeps its template position but is 32 by 32 pixels whatever size the template
        // states.
        if (item.kind == DialogItemKind::Icon) widget->resize(32, 32);
        widget->setFocusPolicy((item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        if (item.kind == DialogItemKind::Static || item.kind == DialogItemKind::StaticCentered ||
            item.kind == DialogItemKind::Icon || item.kind == DialogItemKind::GroupBox)
            widget->setFocusPolicy(Qt::NoFocus);
        auto control = std::make_unique<CWnd>();
        PlatformAccess::Attach(control.get(), widget, item.id, item.style, item.exStyle);
        PlatformAccess::State(control.get())->classDoubleClicks = true;
        widget->setVisible(item.style & WS_VISIBLE);
        m_templateControls.push_back(std::move(control));
        // The CWnd is owned by m_templateControls; this entry only watches the widget through a
        // QPointer, which turns null when the widget is deleted.
        m_impl->controls.push_back(Impl::Control{widget, item.kind, item.style});
    }
    // Done once all controls exist and have their geometry, because labels are matched by place
    // and may come after their edit.
    std::vector<platform::qt::LabelCandidate> candidates;
    for (const auto& control : m_impl->controls)
        candidates.push_back(
            {control.widget, control.kind == DialogItemKind::Edit,
             control.kind == DialogItemKind::Static || control.kind == DialogItemKind::StaticCentered});
    platform::qt::NameEditsByTheirLabels(candidates);
    return TRUE;
}
