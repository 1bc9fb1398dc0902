#include "platform/user/window/Accessibility.h"

#include <utility>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleEvent>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

#include "platform/user/window/qt/WidgetAccess.h"

namespace {

// The address of a window made a link, as a property of its widget.
constexpr const char* kLinkAddressProperty = "accessibleLinkAddress";

// A screen reader that listens hears the change, as it would on Windows.
void Announce(QWidget* widget, QAccessible::Event change) {
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(widget, change);
    QAccessible::updateAccessibility(&event);
}

bool IsLink(const QObject* object) { return object->property(kLinkAddressProperty).isValid(); }

// A control that paints a link: the reader calls it a link, speaks its name
// and finds the address as the description (what AT-SPI carries) and as the
// link's target (for bridges that ask for it). Its action clicks it the way
// BM_CLICK does, so a reader opens the address as a click would.
class LinkAccessible : public QAccessibleWidget, public QAccessibleHyperlinkInterface {
public:
    explicit LinkAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Link) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::HyperlinkInterface) return static_cast<QAccessibleHyperlinkInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Without a name of its own a link speaks its button's text, else its address.
    QString text(QAccessible::Text kind) const override {
        QString own = QAccessibleWidget::text(kind);
        if (!own.isEmpty()) return own;
        if (kind == QAccessible::Name) {
            const auto* button = qobject_cast<const QAbstractButton*>(widget());
            if (button && !button->text().isEmpty()) return button->text();
        }
        if (kind == QAccessible::Name || kind == QAccessible::Description) return Address();
        return own;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (CanBeClicked()) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (!CanBeClicked()) return;
        CWnd* wnd = platform::qt::WindowOf(widget());
        if (!wnd) return;
        RECT client;
        wnd->GetClientRect(&client);
        const LPARAM centre = MAKELPARAM(static_cast<WORD>(client.right / 2), static_cast<WORD>(client.bottom / 2));
        wnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, centre);
        // The press may have ended the window.
        if (platform::qt::WindowOf(widget()) == wnd) wnd->SendMessage(WM_LBUTTONUP, 0, centre);
    }

    QString anchor() const override { return text(QAccessible::Name); }
    QString anchorTarget() const override { return Address(); }
    int startIndex() const override { return 0; }
    int endIndex() const override { return static_cast<int>(anchor().size()); }
    bool isValid() const override { return widget() != nullptr; }

private:
    QString Address() const { return widget() ? widget()->property(kLinkAddressProperty).toString() : QString(); }
    bool CanBeClicked() const { return widget() && widget()->isVisible() && widget()->isEnabled(); }
};

QAccessibleInterface* MakeLinkInterface(const QString&, QObject* object) {
    if (!object || !object->isWidgetType() || !IsLink(object)) return nullptr;
    return new LinkAccessible(static_cast<QWidget*>(object));
}

// The builder of a window's description and the text it built last; a child
// of the widget, so it goes with it.
class Describer : public QObject {
public:
    Describer(QWidget* widget, std::function<CString()> describe, QAccessible::Role role)
        : QObject(widget), m_describe(std::move(describe)), m_role(role) {}

    QString Text() {
        if (m_stale) {
            m_text = QString::fromUtf8(m_describe().GetString());
            m_stale = false;
        }
        return m_text;
    }
    // The text built last, without building.
    const QString& LastText() const { return m_text; }
    void MarkStale() { m_stale = true; }
    QAccessible::Role Role() const { return m_role; }

private:
    std::function<CString()> m_describe;
    QAccessible::Role m_role;
    QString m_text;
    bool m_stale = true;
};

constexpr const char* kDescriberProperty = "accessibleDescriber";

Describer* DescriberOf(const QObject* object) {
    return object ? static_cast<Describer*>(object->property(kDescriberProperty).value<void*>()) : nullptr;
}

class DescribedAccessible : public QAccessibleWidget {
public:
    DescribedAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description)
            if (Describer* describer = DescriberOf(widget())) return describer->Text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* MakeDescribedInterface(const QString&, QObject* object) {
    Describer* describer = object && object->isWidgetType() ? DescriberOf(object) : nullptr;
    if (!describer) return nullptr;
    return new DescribedAccessible(static_cast<QWidget*>(object), describer->Role());
}

}  // namespace

BOOL SetAccessibleName(CWnd* wnd, const char* name) {
    QWidget* widget = platform::qt::WidgetOf(wnd);
    if (!widget) return FALSE;
    const QString text = QString::fromUtf8(name ? name : "");
    if (widget->accessibleName() == text) return TRUE;
    widget->setAccessibleName(text);
    Announce(widget, QAccessible::NameChanged);
    return TRUE;
}

BOOL SetAccessibleDescription(CWnd* wnd, const char* description) {
    QWidget* widget = platform::qt::WidgetOf(wnd);
    if (!widget) return FALSE;
    const QString text = QString::fromUtf8(description ? description : "");
    if (widget->accessibleDescription() == text) return TRUE;
    widget->setAccessibleDescription(text);
    Announce(widget, QAccessible::DescriptionChanged);
    return TRUE;
}

BOOL SetAccessibleLink(CWnd* wnd, const char* address) {
    static const bool factoryInstalled = (QAccessible::installFactory(&MakeLinkInterface), true);
    (void)factoryInstalled;
    QWidget* widget = platform::qt::WidgetOf(wnd);
    if (!widget) return FALSE;
    const QString text = QString::fromUtf8(address ? address : "");
    const bool wasLink = IsLink(widget);
    if (wasLink && widget->property(kLinkAddressProperty).toString() == text) return TRUE;
    widget->setProperty(kLinkAddressProperty, text);
    if (!wasLink) {
        // A reader may already know the widget by its class (a button): that
        // interface goes, and the next question gets the link.
        QAccessibleInterface* known = QAccessible::queryAccessibleInterface(widget);
        if (known && !dynamic_cast<LinkAccessible*>(known))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    }
    Announce(widget, QAccessible::DescriptionChanged);
    return TRUE;
}

BOOL SetAccessibleDescriber(CWnd* wnd, std::function<CString()> describe) {
    static const bool factoryInstalled = (QAccessible::installFactory(&MakeDescribedInterface), true);
    (void)factoryInstalled;
    QWidget* widget = platform::qt::WidgetOf(wnd);
    if (!widget) return FALSE;
    if (Describer* previous = DescriberOf(widget)) {
        widget->setProperty(kDescriberProperty, QVariant());
        delete previous;
    }
    // The interface Qt made for the widget (a label's, a button's) gives the
    // role; it goes, and the next question gets one that asks the describer.
    QAccessibleInterface* known = QAccessible::queryAccessibleInterface(widget);
    const QAccessible::Role role = known ? known->role() : QAccessible::Client;
    if (known) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    widget->setProperty(kDescriberProperty,
                        QVariant::fromValue(static_cast<void*>(new Describer(widget, std::move(describe), role))));
    Announce(widget, QAccessible::DescriptionChanged);
    return TRUE;
}

void AccessibleDescriptionChanged(CWnd* wnd) {
    QWidget* widget = platform::qt::WidgetOf(wnd);
    Describer* describer = DescriberOf(widget);
    if (!describer) return;
    const QString before = describer->LastText();
    describer->MarkStale();
    if (!QAccessible::isActive()) return;
    if (describer->Text() != before) Announce(widget, QAccessible::DescriptionChanged);
}
