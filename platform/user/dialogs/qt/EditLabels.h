// Windows' screen readers name an edit after the static text that labels it.
// In a template the label need not precede its edit, so the label is found by
// place: the static text on the edit's row that ends nearest left of it.
#pragma once

#include <vector>

class QWidget;

namespace platform::qt {

struct LabelCandidate {
    QWidget* widget;
    bool isEdit;
    bool isStaticText;
};

// Gives every edit without a name of its own the text of its label, without
// the mnemonic ampersand and the trailing colon.
void NameEditsByTheirLabels(const std::vector<LabelCandidate>& controls);

}  // namespace platform::qt
