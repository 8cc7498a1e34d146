// SPDX-License-Identifier: MIT
#include "gui/widgets/glyphs.h"

#include <fontconfig/fontconfig.h>

#include <unordered_map>

namespace pelvoro
{
namespace
{

// The blocks the faces a Chinese desktop installs may lack: Extension A, the private use area,
// and everything beyond the basic plane.
bool MayLackGlyph(char32_t c)
{
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xE000 && c <= 0xF8FF) || c >= 0x10000;
}

bool LookUpGlyph(char32_t c)
{
    FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem);
    if (fonts == nullptr)
        return true; // fontconfig cannot say: draw the character as it is
    for (int i = 0; i < fonts->nfont; ++i) {
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) == FcResultMatch &&
            FcCharSetHasChar(charset, c))
            return true;
    }
    return false;
}

} // namespace

bool HasGlyph(char32_t c)
{
    if (!MayLackGlyph(c))
        return true;
    static std::unordered_map<char32_t, bool> known;
    const auto [at, added] = known.try_emplace(c, false);
    if (added)
        at->second = LookUpGlyph(c);
    return at->second;
}

bool ExtensionsHaveAFont()
{
    for (const char32_t c : {U'\U00003400', U'\U00020000', U'\U0002A700', U'\U0002B740'})
        if (!HasGlyph(c))
            return false;
    return true;
}

QString CodePointName(char32_t c)
{
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

QString DrawnInstead(const QString& text)
{
    // Read without a copy: the panes ask this of every slot they redraw.
    char32_t c = 0;
    if (text.size() == 1 && !text[0].isSurrogate())
        c = text[0].unicode();
    else if (text.size() == 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        c = QChar::surrogateToUcs4(text[0], text[1]);
    if (c == 0 || HasGlyph(c))
        return {};
    return CodePointName(c);
}

} // namespace pelvoro
