// SPDX-License-Identifier: MIT
#include "gui/artwork.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <future>
#include <vector>

// The pictures are compiled into the static library, whose resource registration a linker
// drops unless something refers to it.
static void InitArtwork()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(pelvoro);
        return true;
    }();
    (void)registered;
}

namespace
{

std::vector<QImage> DecodeIconSizes()
{
    std::vector<QImage> images;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        images.emplace_back(QStringLiteral(":/icons/%1.png").arg(size));
    return images;
}

QImage DecodeLogo()
{
    return QImage(QStringLiteral(":/logo.png"));
}

// Decoded on other threads; only images there, as pixmaps belong to the application's thread.
std::future<std::vector<QImage>> PrefetchedIcon;
std::future<QImage> PrefetchedLogo;

} // namespace

namespace pelvoro
{

void PrefetchArtwork()
{
    InitArtwork();
    PrefetchedIcon = std::async(std::launch::async, DecodeIconSizes);
    PrefetchedLogo = std::async(std::launch::async, DecodeLogo);
}

QIcon AppIcon()
{
    InitArtwork();
    // Both the application and its window ask for the icon: it is built once for each
    // application object.
    static QIcon* icon = nullptr;
    if (icon == nullptr) {
        icon = new QIcon;
        const std::vector<QImage> images =
            PrefetchedIcon.valid() ? PrefetchedIcon.get() : DecodeIconSizes();
        for (const QImage& image : images)
            icon->addPixmap(QPixmap::fromImage(image));
        qAddPostRoutine([] {
            delete icon;
            icon = nullptr;
        });
    }
    return *icon;
}

QPixmap LogoPixmap(const QSize& box, qreal devicePixelRatio)
{
    InitArtwork();
    const QImage source = PrefetchedLogo.valid() ? PrefetchedLogo.get() : DecodeLogo();
    if (source.isNull())
        return {};
    const QRgb transparent = source.pixel(0, source.height() - 1);
    const QSize devicePixels = (QSizeF(box) * devicePixelRatio).toSize();
    QImage scaled = source.scaled(devicePixels, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < scaled.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < scaled.width(); ++x)
            if ((line[x] | 0xff000000u) == (transparent | 0xff000000u))
                line[x] = qRgba(0, 0, 0, 0);
    }
    QPixmap pixmap = QPixmap::fromImage(scaled);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace pelvoro
