// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/shortstring.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace pelvoro
{

/// What a typed code says against the codes of a character.
struct AnswerCheck {
    bool Right = false;
    /// The right code the typed one comes closest to (the longest shared beginning; the first
    /// such code); the typed code itself when it is right.
    CodeText Nearest;
    /// For a wrong code, the place (from 0) of its first letter that differs from Nearest; its
    /// length when it stops short of Nearest, Nearest's length when it runs on beyond it.
    std::size_t Astray = 0;
};

/// Checks typed (letters A to Y) against codes: any of them counts. codes may not be empty.
AnswerCheck CheckAnswer(std::string_view typed, std::span<const CodeText> codes);

} // namespace pelvoro
