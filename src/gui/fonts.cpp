// SPDX-License-Identifier: MIT
#include "gui/fonts.h"

#include <QStringList>

namespace pelvoro
{

void InstallFontSubstitutes()
{
    const QString kai = QStringLiteral("AR PL UKai TW");
    const QString ming = QStringLiteral("AR PL UMing TW");
    const QString sans = QStringLiteral("Liberation Sans");
    QFont::insertSubstitutions(KaiFace, {kai});
    QFont::insertSubstitutions(FangzhengKaiFace, {kai});
    QFont::insertSubstitutions(MingFace, {ming});
    QFont::insertSubstitutions(ArialFace, {sans});
    QFont::insertSubstitutions(SansSerifFace, {sans});
}

QFont FaceFont(const QString& face, int pixelHeight)
{
    QFont font;
    font.setFamilies({face});
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

} // namespace pelvoro
