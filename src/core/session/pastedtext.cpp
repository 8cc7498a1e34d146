// SPDX-License-Identifier: MIT
#include "core/session/pastedtext.h"

#include "core/base/charclass.h"
#include "core/base/codeletters.h"
#include "core/lookup/characterdata.h"

namespace pelvoro
{
namespace
{

// The code the input takes for c, empty when the lists of settings do not show c.
CodeText FoundCode(char32_t c, CharacterData& data, const SearchSettings& settings)
{
    if (settings.TableCodes())
        return data.Entries(c).empty() ? CodeText() : data.FirstCode(c, CodeVersion::Cangjie3);
    return data.InSet(c, settings) ? data.FirstCode(c, settings.Version) : CodeText();
}

} // namespace

PastedText ReadPastedText(std::u32string_view text, CharacterData& data,
                          const SearchSettings& settings)
{
    text = text.substr(0, PasteLimit);
    std::string letters;
    for (const char32_t c : text) {
        if (const char letter =
                c < 0x80 ? ToCodeLetter(static_cast<char>(c), settings.WithZ()) : '\0')
            letters += letter;
        // The change handling would cut more, as it cuts a sixth typed letter.
        if (letters.size() == static_cast<std::size_t>(MaxCodeLength))
            break;
    }
    if (!letters.empty())
        return {PasteKind::Letters, letters, {}, 0};
    PastedText missing;
    for (const char32_t c : text) {
        if (IsBlankOrControl(c))
            continue;
        if (const CodeText code = FoundCode(c, data, settings); !code.Empty())
            return {PasteKind::Found, {}, code, c};
        if (missing.Kind == PasteKind::NothingIn)
            missing = {PasteKind::Missing, {}, {}, c};
    }
    if (missing.Kind == PasteKind::NothingIn)
        return missing;
    const CharDetails* details = data.DetailsOf(missing.Character);
    if (details != nullptr && details->Hkscs && settings.Set == CharacterSet::Big5)
        return {PasteKind::HongKong,
                {},
                data.FirstCode(missing.Character, settings.Version),
                missing.Character};
    if (details != nullptr)
        return missing;
    // One that only the file of every character knows, read for it.
    const std::optional<OtherSet> other = OtherSetOf(data, missing.Character, settings);
    if (!other)
        return missing;
    return {PasteKind::OtherSet,
            {},
            data.FirstCode(missing.Character, settings.Version),
            missing.Character,
            *other};
}

} // namespace pelvoro
