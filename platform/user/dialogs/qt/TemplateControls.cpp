/*
 * Turns one dialog template item into the matching Qt widget, a child of the given parent, styled
 * from the item's style bits. Edits and push buttons route their Qt signals through NotifyParent,
 * which sends WM_COMMAND to the parent CWnd; group boxes, icons and static texts send nothing and
 * let the mouse through. Position, font and control id are not set here, so they are left to the
 * caller.
 */
#include "platform/user/dialogs/qt/TemplateControls.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/core/CallTrace.h"
#include "platform/gdi/qt/IconAccess.h"
#include "platform/user/controls/qt/GroupBoxWidget.h"
#include "platform/user/controls/qt/SingleLineEdit.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/HostedWidget.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "platform/user/window/qt/WidgetText.h"

namespace platform::qt {

namespace {

// The control and its parent are looked up when the signal fires, not when it is connected; a
// widget without a CWnd or without a parent window reports nothing. The message carries the
// control id in the low word, the notification code in the high word and the control's handle in
// lParam.
void NotifyParent(QWidget* widget, UINT code) {
    CWnd* control = WindowOf(widget);
    CWnd* parent = control ? control->GetParent() : nullptr;
    if (!parent) return;
    TraceCall(WM_COMMAND);
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control->GetDlgCtrlID()), static_cast<WORD>(code)),
                        reinterpret_cast<LPARAM>(control->m_hWnd));
}

}  // namespace

QFont DialogFont() {
    // Stands in for the 8-point dialog font; the layout comes from the dialog
    // units, and at 10 px every text fits its template rectangle.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(10);
    return font;
}

QWidget* MakeTemplateControl(const DialogItemTemplate& item, QWidget* parent) {
    const QString text = QString::fromUtf8(item.text ? item.text : "");
    switch (item.kind) {
    case DialogItemKind::Edit: {
        auto* edit = new HostedWidget<QLineEdit>(parent);
        MakeSingleLine(edit);
        edit->setText(text);
        edit->setFrame(item.style & WS_BORDER);
        if (item.style & ES_RIGHT) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Connected after setText above, so the initial text raises no EN_CHANGE; later changes
        // do, including those made by code, since textChanged does not tell them apart from
        // typing.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { NotifyParent(edit, EN_CHANGE); });
        return edit;
    }
    case DialogItemKind::PushButton:
    case DialogItemKind::DefPushButton:
    case DialogItemKind::Button: {
        auto* button = new HostedWidget<QPushButton>(parent);
        SetTextOf(button, text);
        // Enter is the dialog's business, not the button's.
        button->setAutoDefault(false);
        // A bare button-class control is the seat of a control that paints itself (a link).
        if (item.kind == DialogItemKind::Button) button->setFlat(true);
        QObject::connect(button, &QPushButton::clicked, button, [button] { NotifyParent(button, BN_CLICKED); });
        return button;
    }
    case DialogItemKind::GroupBox: {
        auto* group = new HostedWidget<platform::qt::GroupBoxWidget>(text, parent);
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        return group;
    }
    case DialogItemKind::Icon: {
        auto* label = new HostedWidget<QLabel>(parent);
        // An id without an icon gives a null handle, which PixmapOfIcon turns into an empty
        // pixmap: the label is still made but shows nothing.
        label->setPixmap(platform::qt::PixmapOfIcon(AfxLoadIcon(item.iconId)));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    }
    case DialogItemKind::Static:
    case DialogItemKind::StaticCentered: {
        auto* label = new HostedWidget<QLabel>(text, parent);
        // Without this QLabel would guess the format and could render text that looks like markup
        // as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        const Qt::Alignment horizontal = item.kind == DialogItemKind::StaticCentered ? Qt::AlignHCenter : Qt::AlignLeft;
        label->setAlignment(horizontal | Qt::AlignTop);
        if (item.exStyle & WS_EX_CLIENTEDGE) {
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setLineWidth(2);
        }
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    }
    }
    // Reached only for a kind that has no case above, so callers have to expect null.
    return nullptr;
}

}  // namespace platform::qt
