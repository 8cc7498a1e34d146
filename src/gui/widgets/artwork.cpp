// SPDX-License-Identifier: MIT
#include "gui/widgets/artwork.h"

#include "gui/widgets/readypictures.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>

// The full logo is compiled into the static library, whose resource registration a linker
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
namespace
{

// The picture to scale into devicePixels: the small copy, at twice the size the window shows
// it, when it is at least as large as the result, so that it is only ever scaled down; else
// the full picture, read from the resources.
QImage LogoSource(const QSize& devicePixels)
{
    const QImage small = ImageOf(ReadySmallLogo);
    const QSize wanted = FullLogoSize.scaled(devicePixels, Qt::KeepAspectRatio);
    if (small.width() >= wanted.width() && small.height() >= wanted.height())
        return small;
    InitArtwork();
    return QImage(QStringLiteral(":/logo.png"));
}

} // namespace

QIcon AppIcon()
{
    // Both the application and its window ask for the icon: it is built once for each
    // application object.
    static QIcon* icon = nullptr;
    if (icon == nullptr) {
        icon = new QIcon;
        // The sizes a window manager draws a window's own icon at (title bar, task list,
        // switcher, up to twice as dense). Every size is sent to the display with each window;
        // larger pictures, for docks and launchers, come from the installed icon theme through
        // the desktop entry.
        for (const ReadyPicture& picture : ReadyIcons)
            icon->addPixmap(QPixmap::fromImage(ImageOf(picture)));
        qAddPostRoutine([] {
            delete icon;
            icon = nullptr;
        });
    }
    return *icon;
}

QPixmap LogoPixmap(const QSize& box, qreal devicePixelRatio)
{
    const QSize devicePixels = (QSizeF(box) * devicePixelRatio).toSize();
    const QImage source = LogoSource(devicePixels);
    if (source.isNull())
        return {};
    const QRgb transparent = source.pixel(0, source.height() - 1);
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
