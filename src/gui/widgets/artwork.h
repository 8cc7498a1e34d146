// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace pelvoro
{

// The program's icon, from the PNG sizes built into the program.
QIcon AppIcon();

// The logo scaled into box with its proportions kept, its bottom-left colour (the white
// background) made transparent. Null when the picture is missing. Scaled down, at
// devicePixelRatio device pixels per pixel, from a picture at least that large, so that a
// high-density screen draws it sharp.
QPixmap LogoPixmap(const QSize& box, qreal devicePixelRatio = 1.0);

} // namespace pelvoro
