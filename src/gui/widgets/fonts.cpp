// SPDX-License-Identifier: MIT
#include "gui/widgets/fonts.h"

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
// installed font, for each face and script) and only then takes the substitute, a dozen times
// before the first frame. Decided once for each face.
QString RequestedFamily(const QString& face)
{
    static QHash<QString, QString> requested;
    auto known = requested.constFind(face);
    if (known == requested.cend()) {
        QString family = face;
        for (const auto& [named, substitute] : Substitutes)
            if (named == face && !IsInstalledFamily(face))
                family = substitute;
        known = requested.insert(face, family);
    }
    return *known;
}

} // namespace

bool IsInstalledFamily(const QString& family)
{
    // The installed families, as the toolkit's font database lists them when first asked:
    // QFontDatabase::hasFamily would also ask fontconfig which family the name stands for,
    // a quarter of a millisecond each time, and a name that only stands for an installed
    // family is not that family installed.
    static const QStringList installed = QFontDatabase::families();
    return installed.contains(family, Qt::CaseInsensitive);
}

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
