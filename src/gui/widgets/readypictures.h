// SPDX-License-Identifier: MIT
// The window's pictures, decoded at build time (tools/prepare_pictures.cpp) from the PNGs
// under res/ by the toolkit's own reader: each holds exactly the format and pixels that QImage
// gives for its PNG, which gui.artwork_test holds them to. The window shows these instead of
// reading the PNGs: the first picture read in a process scans and loads the image plugins and
// starts libpng, before the first frame.
#pragma once

#include <QImage>
#include <QSize>

#include <array>
#include <cstdint>

namespace pelvoro
{

struct ReadyPicture {
    int Width = 0;
    int Height = 0;
    // A QImage::Format, RGB32 or ARGB32: the one the reader gives.
    int Format = 0;
    // Width × Height QRgb values, row by row.
    const std::uint32_t* Pixels = nullptr;
};

// res/logo-132.png.
extern const ReadyPicture ReadySmallLogo;
// The size of res/logo.png, whose pixels are read only for a screen that needs them.
extern const QSize FullLogoSize;
// The window icon's PNGs, 16, 22, 24, 32, 48 and 64 pixels square.
inline constexpr int ReadyIconCount = 6;
extern const std::array<ReadyPicture, ReadyIconCount> ReadyIcons;

// The picture over its static pixels, without a copy.
inline QImage ImageOf(const ReadyPicture& picture)
{
    return QImage(reinterpret_cast<const uchar*>(picture.Pixels), picture.Width, picture.Height,
                  qsizetype{picture.Width} * 4, static_cast<QImage::Format>(picture.Format));
}

} // namespace pelvoro
