// A dialog's Qt side, by topic: the class itself, its window built from the
// template, running it, its keyboard, and its system menu with the rest of
// its default processing.
#include "platform/user/dialogs/CDialog.h"

#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "platform/core/CallTrace.h"
#include "platform/user/controls/CMenu.h"
#include "platform/user/dialogs/ModalOwner.h"
#include "platform/user/dialogs/Resources.h"
#include "platform/user/dialogs/qt/DialogControls.h"
#include "platform/user/dialogs/qt/EditLabels.h"
#include "platform/user/dialogs/qt/SystemMenuPopup.h"
#include "platform/user/dialogs/qt/TemplateControls.h"
#include "platform/user/input/VirtualKeys.h"
#include "platform/user/window/SystemCommands.h"
#include "platform/user/window/qt/HostedWidget.h"
#include "platform/user/window/qt/NativeState.h"
#include "platform/user/window/qt/OwnerFocus.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "platform/user/window/qt/WidgetText.h"

using platform::qt::HostedWidget;
using platform::qt::WidgetOf;
using platform::qt::WindowOf;

// The dialog class itself: its data exchange, OK and Cancel.

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    auto* dialog = dynamic_cast<CDialog*>(pDX->m_pDlgWnd);
    if (!dialog || control.m_hWnd) return;
    for (auto it = dialog->m_templateControls.begin(); it != dialog->m_templateControls.end(); ++it) {
        if ((*it)->GetDlgCtrlID() != id) continue;
        control.SubclassWindow((*it)->m_hWnd);
        dialog->m_templateControls.erase(it);
        return;
    }
}

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_pParentWnd(parent), m_nIDTemplate(templateId), m_impl(std::make_unique<Impl>()) {}

CDialog::~CDialog() { DestroyWindow(); }

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

const MessageMap* CDialog::GetMessageMap() const {
    static const MessageEntry entries[] = {
        OnCommand<BN_CLICKED, IDOK, &CDialog::OnOK>(),
        OnCommand<BN_CLICKED, IDCANCEL, &CDialog::OnCancel>(),
    };
    static const MessageMap map{CWnd::GetMessageMap(), entries};
    return &map;
}

// A dialog's window and controls built from its template of the resource table.

namespace {

// "&" marks a mnemonic unless it is doubled.
bool HasMnemonic(const char* text) {
    for (const char* c = text; c && *c; ++c) {
        if (*c != '&') continue;
        if (c[1] == '&') {
            ++c;
            continue;
        }
        return c[1] != '\0';
    }
    return false;
}

// As on Windows, a static text's mnemonic (Alt and the marked letter) puts the
// focus on the next control of the template that takes it.
void GiveLabelsTheirMnemonics(const std::vector<CDialog::Impl::Control>& controls, const DialogTemplate& tmpl) {
    if (controls.size() != tmpl.items.size()) return;
    for (size_t i = 0; i < controls.size(); ++i) {
        const DialogItemTemplate& item = tmpl.items[i];
        const bool isStatic = item.kind == DialogItemKind::Static || item.kind == DialogItemKind::StaticCentered;
        auto* label = qobject_cast<QLabel*>(controls[i].widget.data());
        if (!isStatic || !label || (item.style & SS_NOPREFIX) || !HasMnemonic(item.text)) continue;
        for (size_t next = i + 1; next < controls.size(); ++next) {
            if (!(controls[next].style & WS_TABSTOP)) continue;
            label->setBuddy(controls[next].widget);
            break;
        }
    }
}

}  // namespace

BOOL CDialog::BuildFromTemplate(UINT templateId, CWnd* parent) {
    const DialogTemplate* tmpl = AfxFindDialogTemplate(static_cast<int>(templateId));
    if (!tmpl || m_hWnd) return FALSE;
    QWidget* parentWidget = WidgetOf(parent);
    // A dialog without an owner is a window of its own on the desktop, as on
    // Windows: announced as a dialog, X11 makes it a transient of the
    // program's hidden leader window, which some window managers will not minimise.
    const Qt::WindowType type = parentWidget ? Qt::Dialog : Qt::Window;
    auto* window = new HostedWidget<QWidget>(
        parentWidget, type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          ((tmpl->style & WS_MINIMIZEBOX) ? Qt::WindowMinimizeButtonHint : Qt::WindowType(0)) |
                          Qt::WindowCloseButtonHint);
    PlatformAccess::Attach(this, window, 0, tmpl->style, tmpl->exStyle);
    // Dialogs and every control class of a template ask for double clicks.
    PlatformAccess::State(this)->classDoubleClicks = true;
    window->setWindowTitle(QString::fromUtf8(tmpl->caption));
    window->setFont(platform::qt::DialogFont());
    window->setFixedSize(DialogUnitsToPixelsX(tmpl->cx), DialogUnitsToPixelsY(tmpl->cy));
    window->setAttribute(Qt::WA_DeleteOnClose, false);

    m_impl->controls.clear();
    for (const DialogItemTemplate& item : tmpl->items) {
        QWidget* widget = platform::qt::MakeTemplateControl(item, window);
        if (!widget) continue;
        const int left = DialogUnitsToPixelsX(item.x), top = DialogUnitsToPixelsY(item.y);
        widget->setGeometry(left, top, DialogUnitsToPixelsX(item.x + item.cx) - left,
                            DialogUnitsToPixelsY(item.y + item.cy) - top);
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
        m_impl->controls.push_back(Impl::Control{widget, item.kind, item.style});
    }
    GiveLabelsTheirMnemonics(m_impl->controls, *tmpl);
    std::vector<platform::qt::LabelCandidate> candidates;
    for (const auto& control : m_impl->controls)
        candidates.push_back(
            {control.widget, control.kind == DialogItemKind::Edit,
             control.kind == DialogItemKind::Static || control.kind == DialogItemKind::StaticCentered});
    platform::qt::NameEditsByTheirLabels(candidates);
    return TRUE;
}

// Running a dialog: modal in a nested loop with its owner disabled, or modeless.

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
    // As on Windows, a template without WS_VISIBLE makes a window that waits for ShowWindow.
    const DialogTemplate* tmpl = AfxFindDialogTemplate(static_cast<int>(templateId));
    if (!m_ended && tmpl && (tmpl->style & WS_VISIBLE))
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
    if (QWidget* widget = WidgetOf(this)) platform::qt::HideAndActivateOwner(widget);
}

// The dialog keyboard: Tab and Shift+Tab between the tab stops, Enter for the
// default command, Escape for Cancel, the context-menu keys, Alt+letter for
// the control whose text marks that letter.

namespace {

// The focus as the dialog moves it: an edit's text is selected.
void FocusByDialog(QWidget* control, Qt::FocusReason reason) {
    control->setFocus(reason);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

// The letter after a single "&" of a control's text, lower case; none for "&&" or no prefix.
QChar MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// Alt+letter: clicks the button whose text marks the letter, or moves to the
// control after such a label; FALSE when no control marks it.
BOOL PressMnemonic(std::vector<CDialog::Impl::Control>& controls, UINT character) {
    const QChar wanted = QChar(static_cast<char16_t>(character)).toLower();
    if (character > 0xFFFF || wanted.isSpace() || wanted.isNull()) return FALSE;
    for (size_t i = 0; i < controls.size(); ++i) {
        const auto& control = controls[i];
        QWidget* widget = control.widget;
        if (!widget || !widget->isVisibleTo(widget->window()) || !widget->isEnabled() ||
            (control.style & SS_NOPREFIX) || control.kind == DialogItemKind::Edit)
            continue;
        if (MnemonicOf(platform::qt::TextOf(widget)) != wanted) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
            return TRUE;
        }
        // A label's letter leads to the next control the Tab key stops at.
        for (size_t next = i + 1; next < controls.size(); ++next)
            if (controls[next].TakesTabStop()) {
                FocusByDialog(controls[next].widget, Qt::ShortcutFocusReason);
                return TRUE;
            }
        return FALSE;
    }
    return FALSE;
}

}  // namespace

BOOL CDialog::PreTranslateMessage(MSG* msg) { return IsDialogMessage(msg); }

int CDialog::DefaultCommandId() const {
    // Enter on a push button presses that button; elsewhere it is OK, even when OK is hidden.
    CWnd* focus = GetFocus();
    if (focus && focus->GetParent() == this)
        for (const auto& control : m_impl->controls)
            if (control.widget == WidgetOf(focus) &&
                (control.kind == DialogItemKind::PushButton || control.kind == DialogItemKind::DefPushButton))
                return focus->GetDlgCtrlID();
    return IDOK;
}

BOOL CDialog::IsDialogMessage(MSG* msg) {
    platform::TraceCall(msg ? msg->message : 0);
    if (msg && msg->message == WM_SYSCHAR) return PressMnemonic(m_impl->controls, static_cast<UINT>(msg->wParam));
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    // The context-menu key and Shift+F10 ask the dialog for its context menu, however they arrive.
    if (msg->wParam == VK_APPS ||
        (msg->wParam == VK_F10 && (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier))) {
        SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), static_cast<LPARAM>(-1));
        return TRUE;
    }
    if (msg->message != WM_KEYDOWN) return FALSE;
    // A control that wants this key gets it instead of the dialog keyboard.
    if (CWnd* target = FromHandle(msg->hwnd);
        target && target != this &&
        (target->SendMessage(WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)) & DLGC_WANTMESSAGE))
        return FALSE;
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    switch (msg->wParam) {
    case VK_TAB:
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return FALSE;
        MoveFocus(modifiers & Qt::ShiftModifier);
        return TRUE;
    case VK_RETURN:
        PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(DefaultCommandId()), BN_CLICKED), 0);
        return TRUE;
    case VK_ESCAPE: PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); return TRUE;
    default: return FALSE;
    }
}

void CDialog::MoveFocus(bool backwards) {
    std::vector<QWidget*> stops;
    for (const auto& control : m_impl->controls)
        if (control.TakesTabStop()) stops.push_back(control.widget);
    if (stops.empty()) return;
    QWidget* focus = QApplication::focusWidget();
    int index = -1;
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == focus) index = static_cast<int>(i);
    const int count = static_cast<int>(stops.size());
    const int next = index < 0 ? (backwards ? count - 1 : 0) : (index + (backwards ? count - 1 : 1)) % count;
    FocusByDialog(stops[static_cast<size_t>(next)], backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    QWidget* widget = WidgetOf(control);
    if (widget && widget->window() == WidgetOf(this)) FocusByDialog(widget, Qt::OtherFocusReason);
}

// The dialog's own system menu (from its icon and its free client area) and
// the rest of a dialog's default processing.

CWnd* CDialog::ChildAt(POINT clientPoint) const {
    for (auto it = m_impl->controls.rbegin(); it != m_impl->controls.rend(); ++it) {
        QWidget* widget = it->widget;
        if (widget && widget->isVisible() && it->kind != DialogItemKind::GroupBox &&
            widget->geometry().contains(QPoint(clientPoint.x, clientPoint.y)))
            return WindowOf(widget);
    }
    return nullptr;
}

bool CDialog::IsIconControl(const CWnd* control) const {
    for (const auto& c : m_impl->controls)
        if (c.kind == DialogItemKind::Icon && c.widget && c.widget == WidgetOf(control)) return true;
    return false;
}

void CDialog::ShowSystemMenu(POINT clientPoint) {
    CMenu* systemMenu = GetSystemMenu(FALSE);
    QWidget* widget = WidgetOf(this);
    if (!systemMenu || !widget) return;
    const UINT chosen =
        platform::qt::RunSystemMenu(*systemMenu, widget, widget->mapToGlobal(QPoint(clientPoint.x, clientPoint.y)));
    if (chosen) PostMessage(WM_SYSCOMMAND, chosen, 0);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE: PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(WM_CLOSE); return 0;
        case SC_MINIMIZE:
            if (GetStyle() & WS_MINIMIZEBOX) ShowWindow(SW_MINIMIZE);
            return 0;
        case SC_KEYMENU:
            // Alt+Space: the system menu, at the window's top left as on Windows.
            if (lParam == ' ') {
                ShowSystemMenu(POINT{0, 0});
                return 0;
            }
            return CWnd::DefWindowProc(message, wParam, lParam);
        default: return 0;
        }
    case WM_LBUTTONDOWN: {
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        CWnd* child = ChildAt(point);
        if (child && IsIconControl(child)) {
            CWnd::DefWindowProc(message, wParam, lParam);
            ShowSystemMenu(point);
            return 0;
        }
        break;
    }
    case WM_RBUTTONUP: {
        // As on Windows, a released right button asks the window for its context menu.
        CWnd::DefWindowProc(message, wParam, lParam);
        POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(&screen);
        const LPARAM where = MAKELPARAM(static_cast<WORD>(static_cast<short>(screen.x)),
                                        static_cast<WORD>(static_cast<short>(screen.y)));
        SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), where);
        return 0;
    }
    case WM_CONTEXTMENU: {
        // The free client area has the dialog's own system menu; the keyboard's request finds no menu here.
        if (static_cast<DWORD>(lParam) == 0xFFFFFFFF) return 0;
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(&point);
        if (!ChildAt(point)) ShowSystemMenu(point);
        return 0;
    }
    default: break;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
