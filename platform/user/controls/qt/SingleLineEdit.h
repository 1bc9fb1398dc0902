// A single-line edit never holds a line break, as on Windows: text that
// arrives with one (a paste, a drop, SetWindowText) keeps only what stands
// before its first break. A spreadsheet cell copied as "12\n" pastes as "12".
#pragma once

class QLineEdit;

namespace platform::qt {

void MakeSingleLine(QLineEdit* edit);

}  // namespace platform::qt
