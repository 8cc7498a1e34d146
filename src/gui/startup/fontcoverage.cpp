// SPDX-License-Identifier: MIT
#include "gui/startup/fontcoverage.h"

#include "gui/widgets/fonts.h"

#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace pelvoro
{

bool TableCharactersHaveAFont()
{
    // The family the labels ask for, as the fonts module decided it: installed, it covers the
    // table.
    const QStringList families = FaceFont(MingFace, 16).families();
    if (!families.isEmpty() && IsInstalledFamily(families.first()))
        return true;

    // Else the toolkit falls back on whatever font has the characters: ask fontconfig for one.
    FcCharSet* characters = FcCharSetCreate();
    for (const FcChar32 c : {U'倉', U'頡', U'日', U'月'})
        FcCharSetAddChar(characters, c);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, characters);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcCharSetDestroy(characters);
    return found;
}

} // namespace pelvoro
