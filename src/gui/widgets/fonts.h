// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

namespace pelvoro
{

// The faces the window names, as on the system it was laid out for.
inline const QString KaiFace = QStringLiteral("標楷體");
inline const QString FangzhengKaiFace = QStringLiteral("方正楷體");
inline const QString MingFace = QStringLiteral("新細明體");
inline const QString ArialFace = QStringLiteral("Arial");
inline const QString SansSerifFace = QStringLiteral("MS Sans Serif");

// Registers the installed Debian faces as substitutes of the names above, so that any font
// asking for those names finds them: AR PL UKai TW for the regular-script faces, AR PL UMing TW
// for the Ming face, Liberation Sans for Arial and MS Sans Serif. Safe to call more than once.
void InstallFontSubstitutes();

// Whether a family of that name is installed, as the toolkit's font database listed the
// installed fonts when first asked.
bool IsInstalledFamily(const QString& family);

// A character height in pixels for a size in points, at 96 dots per inch, to the nearest
// pixel.
constexpr int PointsToPixels(int points)
{
    return (points * 96 + 36) / 72;
}

// A regular face with the given character height in pixels: the named face where it is
// installed, else its substitute. Pixel heights keep the layout that of 96 dpi whatever the
// screen reports.
QFont FaceFont(const QString& face, int pixelHeight);

} // namespace pelvoro
