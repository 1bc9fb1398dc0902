/*
 * Provides the platform services on top of Qt and keeps the instance in use. Callers reach it
 * through Services(), and SetServices exchanges it, telling the timers how the clock reading
 * changed. Timer deadlines are counted in the milliseconds of TickCount: WakeTimersAt turns one
 * into a single-shot QTimer, whose timeout runs platform::RunDueTimers from the event loop.
 * Message boxes and drags run their own nested loop, so timers and other events can be handled
 * before those calls return.
 */
#include "platform/user/shell/Services.h"

#include <algorithm>
#include <climits>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDrag>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "platform/user/dialogs/ModalOwner.h"
#include "platform/user/shell/LayerTimer.h"
#include "platform/user/shell/qt/QtTranslations.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace {

QMessageBox::Icon IconOf(UINT type) {
    // Only the icon bits count: 0x0031 (MB_OKCANCEL with MB_ICONEXCLAMATION) masks to 0x0030 and
    // gives Warning.
    switch (type & MB_ICONMASK) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Its owner is handed back the moment the answer is known, before the box goes:
// a button (Enter and Escape click one) or the window's own closing.
class OwnedMessageBox : public QMessageBox {
public:
    OwnedMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons, QWidget* parent)
        : QMessageBox(icon, title, text, buttons, parent) {
        connect(this, &QMessageBox::buttonClicked, [] { ModalOwner::HandBackInnermost(); });
    }
    void done(int result) override {
        ModalOwner::HandBackInnermost();
        QMessageBox::done(result);
    }
};

class DesktopServices : public PlatformServices {
public:
    int ShowMessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type) override {
        // Comes before the box is built, so that its standard buttons already find the German
        // texts.
        platform::qt::UseGermanQtTranslations();
        OwnedMessageBox box(IconOf(type), QString::fromStdString(caption), QString::fromStdString(text),
                            QMessageBox::NoButton, platform::qt::WidgetOf(owner));
        // The low four bits choose the buttons: 0x0024 gives 4, Yes and No. A value not listed
        // here gets a single OK button.
        switch (type & 0x0F) {
        case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        default: box.setStandardButtons(QMessageBox::Ok); break;
        }
        // Escape or closing the window counts as Cancel or No where the box has that button, and
        // as OK when OK is the only one.
        switch (box.exec()) {
        case QMessageBox::Cancel: return IDCANCEL;
        case QMessageBox::Yes: return IDYES;
        case QMessageBox::No: return IDNO;
        default: return IDOK;
        }
    }
    bool OpenUrl(const std::string& url) override {
        // Strict mode makes a malformed address invalid instead of repairing it, and openUrl is
        // then not called.
        const QUrl target(QString::fromStdString(url), QUrl::StrictMode);
        return target.isValid() && QDesktopServices::openUrl(target);
    }
    void Beep() override { QApplication::beep(); }
    std::time_t Now() override { return std::time(nullptr); }
    std::uint64_t TickCount() override {
        // The clock starts with the first call, so the count is relative to that moment and not to
        // system start.
        if (!m_clock.isValid()) m_clock.start();
        return static_cast<std::uint64_t>(m_clock.elapsed());
    }
    void WakeTimersAt(std::uint64_t deadline) override {
        if (!m_wake) {
            m_wake = std::make_unique<QTimer>();
            m_wake->setSingleShot(true);
            // Qt's default coarse timers may be off by up to five percent of the interval.
            m_wake->setTimerType(Qt::PreciseTimer);
            QObject::connect(m_wake.get(), &QTimer::timeout, [] { platform::RunDueTimers(); });
        }
        const std::uint64_t now = TickCount();
        // A deadline of 1500 at tick 1200 waits 300 ms; one already passed waits 0 and fires on
        // the next turn of the event loop. The cap is there because start takes an int. Starting
        // again replaces the wait set before, so the latest call decides.
        m_wake->start(static_cast<int>(deadline > now ? std::min<std::uint64_t>(deadline - now, INT_MAX) : 0));
    }
    // Ends the process without running static destructors or atexit handlers and without flushing
    // stdio buffers.
    void QuickExit(int code) override { _exit(code); }
    DWORD RunDrag(const std::vector<DragFormat>& formats, DWORD allowed, DWORD preferred) override {
        // QDrag needs a source widget: the focused one, else the one under the pointer, else the
        // active window. With none of them no drag starts and the result is 0, the same as for a
        // drag that was dropped nowhere.
        QWidget* source = QApplication::focusWidget();
        if (!source) source = QApplication::widgetAt(QCursor::pos());
        if (!source) source = QApplication::activeWindow();
        if (!source) return 0;
        auto* mime = new QMimeData;
        for (const DragFormat& format : formats)
            mime->setData(QString::fromStdString(format.mimeType),
                          QByteArray(format.data.data(), static_cast<qsizetype>(format.data.size())));
        // Owned by its source: on X11 the receiver may fetch the data after
        // exec returns, and Qt lets the drag go once the receiver is done.
        auto* drag = new QDrag(source);
        // The drag takes ownership of the MIME data.
        drag->setMimeData(mime);
        // The bits are 1 for copy, 2 for move and 4 for link, so 3 allows copy and move. The
        // result below uses the same numbers.
        const auto actionOf = [](DWORD effect) {
            Qt::DropActions actions;
            if (effect & 1) actions |= Qt::CopyAction;
            if (effect & 2) actions |= Qt::MoveAction;
            if (effect & 4) actions |= Qt::LinkAction;
            return actions;
        };
        const Qt::DropActions preferredAction = actionOf(preferred);
        // exec wants a single default action, while preferred may carry several bits: link wins
        // over copy, and move is left for the rest, so 3 gives copy and 0 gives move.
        const Qt::DropAction dropped =
            drag->exec(actionOf(allowed), preferredAction.testFlag(Qt::LinkAction)   ? Qt::LinkAction
                                          : preferredAction.testFlag(Qt::CopyAction) ? Qt::CopyAction
                                                                                     : Qt::MoveAction);
        switch (dropped) {
        case Qt::CopyAction: return 1;
        case Qt::MoveAction: return 2;
        case Qt::LinkAction: return 4;
        default: return 0;
        }
    }

private:
    QElapsedTimer m_clock;
    std::unique_ptr<QTimer> m_wake;
};

// Built on first use, so Services() also works while static objects of other files are still being
// constructed.
std::unique_ptr<PlatformServices>& Current() {
    static std::unique_ptr<PlatformServices> services = std::make_unique<DesktopServices>();
    return services;
}

}  // namespace

PlatformServices& Services() { return *Current(); }

// The new services must not be null, as their clock is read right after the swap. The caller
// receives ownership of the previous ones.
std::unique_ptr<PlatformServices> SetServices(std::unique_ptr<PlatformServices> services) {
    // Each clock has its own starting point, so the old one is read before the swap and the new
    // one after it; RebaseTimers gets both readings.
    const std::uint64_t before = Current()->TickCount();
    std::swap(Current(), services);
    platform::RebaseTimers(before, Current()->TickCount());
    return services;
}
