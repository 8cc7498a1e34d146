// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace pelvoro
{

// Starts decoding the icon's PNG sizes and the logo on threads of their own, so that the
// window's font work on this thread need not wait for them; AppIcon and LogoPixmap take the
// results. Call once, after the application object is made.
void PrefetchArtwork();

// The program's icon, from the PNG sizes built into the program.
QIcon AppIcon();

// The logo scaled into box with its proportions kept, its bottom-left colour (the white
// background) made transparent. Null when the picture is missing. Scaled from the full picture
// at devicePixelRatio device pixels per pixel, so that a high-density screen draws it sharp.
QPixmap LogoPixmap(const QSize& box, qreal devicePixelRatio = 1.0);

} // namespace pelvoro
