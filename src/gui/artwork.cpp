// SPDX-License-Identifier: MIT
#include "gui/artwork.h"

#include <QCoreApplication>
#include <QImage>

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

namespace pelvoro
{

QIcon AppIcon()
{
    InitArtwork();
    // Adding a file decodes every size in it, and both the application and its window ask for
    // the icon: it is built once for each application object.
    static QIcon* icon = nullptr;
    if (icon == nullptr) {
        icon = new QIcon;
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
            icon->addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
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
    const QImage source(QStringLiteral(":/logo.png"));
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
