// Logical fonts to Qt fonts: Windows face names to the fonts installed here,
// and GDI's height rule (positive: cell height, negative: character height).
#pragma once

#include <QFont>
#include <QString>

#include "platform/core/GdiTypes.h"

namespace platform::qt {

// The installed family that stands for a Windows face name.
QString FamilyForFace(const char* faceName);

// The Qt font for a logical font; escapement is not part of it (the context
// turns the text itself).
QFont FontFromLogFont(const LOGFONT& logFont);

// The logical font that stands for a Qt font: its family as face name, its
// pixel size as character height (negative), its weight and slant.
LOGFONT LogFontFromFont(const QFont& font);

}  // namespace platform::qt
