// SPDX-License-Identifier: MIT
// The file of every character read from its path: the shipped one recognised by its size and
// digest, and taken as the build prepared it; any other parsed and checked whole.
#include "core/details/allcharacters.h"

#include "core/files/filehash.h"
#include "core/files/loaderror.h"

#include <string>
#include <utility>

namespace pelvoro
{
namespace
{

LoadError AllCharactersTooLarge()
{
    return LoadError(LoadErrorKind::TooManyLines, "The file of every character is larger than " +
                                                      std::to_string(MaxAllCharactersBytes >> 20) +
                                                      " MiB");
}

} // namespace

AllCharacters AllCharacters::Read(const std::string& path, FileKinds kinds, bool map)
{
    const ReadOnlyFile file(path, kinds);
    FileBytes bytes =
        map ? MapOrReadWhole(file, MaxAllCharactersBytes, AllCharactersTooLarge)
            : FileBytes(ReadWhole(file, MaxAllCharactersBytes, AllCharactersTooLarge));
    const PreparedAllData known = KnownAllCharacters();
    if (bytes.View().size() == known.KnownSize && ContentHash(bytes.View()) == known.KnownHash)
        return FromPrepared(std::move(bytes), known);
    // The parse keeps bytes of its own for its views.
    return Parse(bytes.View());
}

} // namespace pelvoro
