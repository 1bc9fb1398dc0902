#include "platform/user/controls/qt/TipWindow.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

namespace platform::qt {

namespace {

// Below the pointer, clear of the cursor's own picture.
constexpr int kBelowPointer = 20;
// A long text wraps instead of running across the screen.
constexpr int kMaxWidth = 480;

// A tip without the no-prefix style shows its text as Windows does: a single
// "&" dropped, "&&" as one "&", nothing from the first tab on.
QString ShownText(const std::string& text) {
    const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QString shown;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (whole[i] == u'\t') break;
        if (whole[i] == u'&') {
            if (i + 1 < whole.size() && whole[i + 1] == u'&') {
                shown += u'&';
                ++i;
            }
            continue;
        }
        shown += whole[i];
    }
    return shown;
}

// A word wider than a line ends in an ellipsis instead of running out of the tip.
QString WithLongWordsShortened(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList words = text.split(u' ');
    for (QString& word : words)
        if (metrics.horizontalAdvance(word) > width) word = metrics.elidedText(word, Qt::ElideRight, width);
    return words.join(u' ');
}

// One line while it fits; a longer text wraps at the widest a tip may be.
void Fit(QLabel* label, const std::string& text) {
    const QString shown = ShownText(text);
    label->setWordWrap(false);
    label->setText(shown);
    const QSize oneLine = label->sizeHint();
    if (oneLine.width() <= kMaxWidth) {
        label->resize(oneLine);
        return;
    }
    const QMargins margins = label->contentsMargins();
    const int lineWidth = kMaxWidth - margins.left() - margins.right() - 2 * label->margin();
    label->setText(WithLongWordsShortened(shown, label->fontMetrics(), lineWidth));
    label->setWordWrap(true);
    label->resize(kMaxWidth, label->heightForWidth(kMaxWidth));
}

}  // namespace

TipWindow::~TipWindow() { delete m_label.data(); }

void TipWindow::Show(QWidget* owner, const std::string& text, POINT screenPoint) {
    QWidget* window = owner ? owner->window() : nullptr;
    if (!m_label || m_label->parentWidget() != window) {
        delete m_label.data();
        m_label = new QLabel(window, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        // Texts come from files: never markup, never a picture or a link.
        m_label->setTextFormat(Qt::PlainText);
        m_label->setTextInteractionFlags(Qt::NoTextInteraction);
        m_label->setPalette(QToolTip::palette());
        m_label->setFont(QToolTip::font());
        m_label->setForegroundRole(QPalette::ToolTipText);
        m_label->setBackgroundRole(QPalette::ToolTipBase);
        m_label->setAutoFillBackground(true);
        m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_label->setMargin(2);
    }
    Fit(m_label, text);
    QPoint place(screenPoint.x, screenPoint.y + kBelowPointer);
    const QPoint pointer(screenPoint.x, screenPoint.y);
    if (const QScreen* screen = QGuiApplication::screenAt(pointer)) {
        const QRect area = screen->availableGeometry();
        const QSize size = m_label->size();
        if (place.x() + size.width() > area.right() + 1) place.setX(area.right() + 1 - size.width());
        if (place.x() < area.left()) place.setX(area.left());
        // No room below: above the pointer.
        if (place.y() + size.height() > area.bottom() + 1) place.setY(pointer.y() - size.height() - 2);
        if (place.y() < area.top()) place.setY(area.top());
    }
    m_label->move(place);
    m_label->show();
}

void TipWindow::SetText(const std::string& text) {
    if (m_label) Fit(m_label, text);
}

void TipWindow::Hide() {
    if (m_label) m_label->hide();
}

QLabel* TipWindow::Label() const { return m_label && m_label->isVisible() ? m_label.data() : nullptr; }

}  // namespace platform::qt
