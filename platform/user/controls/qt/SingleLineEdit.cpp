#include "platform/user/controls/qt/SingleLineEdit.h"

#include <QLineEdit>
#include <QValidator>

namespace platform::qt {

namespace {

qsizetype FirstLineBreak(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r')) return i;
    return -1;
}

// The edit asks this after every change with the whole new text and the
// cursor behind what was just inserted. The text around the insertion never
// holds a break, so the first break lies in the inserted part, and the rest
// of that part (up to the cursor) goes.
class SingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        const qsizetype cut = FirstLineBreak(input);
        if (cut < 0) return Acceptable;
        const qsizetype end = pos > cut ? pos : input.size();
        input.remove(cut, end - cut);
        pos = static_cast<int>(cut);
        return Acceptable;
    }
};

}  // namespace

void MakeSingleLine(QLineEdit* edit) {
    if (edit) edit->setValidator(new SingleLineValidator(edit));
}

}  // namespace platform::qt
