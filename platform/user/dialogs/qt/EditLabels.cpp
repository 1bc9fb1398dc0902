#include "platform/user/dialogs/qt/EditLabels.h"

#include <QLabel>
#include <QWidget>

namespace platform::qt {

namespace {

QString LabelText(const QLabel* label) {
    QString text = label->text();
    // "&&" is a literal ampersand; a single one marks the mnemonic.
    text.replace(QLatin1String("&&"), QChar(0x1)).remove(QLatin1Char('&')).replace(QChar(0x1), QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text.trimmed();
}

// The label's middle lies within the edit's rows, and the label ends before the edit begins.
bool LabelsRowOf(const QRect& label, const QRect& edit) {
    const int middle = label.top() + label.height() / 2;
    return middle >= edit.top() && middle <= edit.bottom() && label.right() < edit.left();
}

}  // namespace

void NameEditsByTheirLabels(const std::vector<LabelCandidate>& controls) {
    for (const LabelCandidate& edit : controls) {
        if (!edit.isEdit || !edit.widget || !edit.widget->accessibleName().isEmpty()) continue;
        const QLabel* best = nullptr;
        for (const LabelCandidate& candidate : controls) {
            const auto* label = qobject_cast<const QLabel*>(candidate.widget);
            if (!candidate.isStaticText || !label || label->text().isEmpty()) continue;
            if (!LabelsRowOf(label->geometry(), edit.widget->geometry())) continue;
            if (!best || label->geometry().right() > best->geometry().right()) best = label;
        }
        if (best) edit.widget->setAccessibleName(LabelText(best));
    }
}

}  // namespace platform::qt
