// Qt's own dialogs and standard buttons in German, from the translations the
// distribution ships. Loaded when the first of them is shown, not at start.
#pragma once

namespace platform::qt {

void UseGermanQtTranslations();

}  // namespace platform::qt
