// Typing as a person does: key by key to the top-level window, where Qt finds
// the focus widget and the layer translates each key into its messages.
#pragma once

#include <QTest>
#include <QWindow>

namespace fixtures {

inline void Type(QWindow* window, const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(window, *c);
}

}  // namespace fixtures
