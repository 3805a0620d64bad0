#pragma once

#include <QFont>
#include <QString>

namespace crk::wizard {

// The window's font family: Tahoma where the machine has it, else the closest sans font installed.
QString fontFamily();

// The window's font at a character height in pixels.
QFont wizardFont(int pixelSize, bool bold = false);

// Character heights of the window's texts.
inline constexpr int bodyPixelSize = 13;
inline constexpr int titlePixelSize = 16;
inline constexpr int subtitlePixelSize = 11;

} // namespace crk::wizard
