// SPDX-License-Identifier: MIT
#include "gui/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <utility>

namespace pelvoro
{
namespace
{

// The installed Debian face that stands in for each named face.
const std::pair<const QString&, QString> Substitutes[] = {
    {KaiFace, QStringLiteral("AR PL UKai TW")},
    {FangzhengKaiFace, QStringLiteral("AR PL UKai TW")},
    {MingFace, QStringLiteral("AR PL UMing TW")},
    {ArialFace, QStringLiteral("Liberation Sans")},
    {SansSerifFace, QStringLiteral("Liberation Sans")},
};

// The family to ask for: the named face where it is installed, else its substitute. Asked for
// an absent face, the toolkit first searches fontconfig's fallbacks for it (a sort of every
// installed font, for each face and script) and only then takes the substitute; a dozen such
// searches were a tenth of the start-up. Decided once for each face.
QString RequestedFamily(const QString& face)
{
    static QHash<QString, QString> requested;
    auto known = requested.constFind(face);
    if (known == requested.cend()) {
        QString family = face;
        for (const auto& [named, substitute] : Substitutes)
            if (named == face && !QFontDatabase::hasFamily(face))
                family = substitute;
        known = requested.insert(face, family);
    }
    return *known;
}

} // namespace

void InstallFontSubstitutes()
{
    for (const auto& [face, substitute] : Substitutes)
        QFont::insertSubstitutions(face, {substitute});
}

QFont FaceFont(const QString& face, int pixelHeight)
{
    // Made once for each face and height: the window asks for the same few fonts hundreds of
    // times, and copies of one font share its data.
    static QHash<std::pair<QString, int>, QFont> made;
    auto known = made.constFind({face, pixelHeight});
    if (known == made.cend()) {
        QFont font;
        font.setFamilies({RequestedFamily(face)});
        font.setPixelSize(pixelHeight);
        font.setWeight(QFont::Normal);
        font.setStyle(QFont::StyleNormal);
        known = made.insert({face, pixelHeight}, font);
    }
    return *known;
}

} // namespace pelvoro
