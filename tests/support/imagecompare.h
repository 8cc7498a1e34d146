// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace pelvoro::test
{

// How two screenshots differ outside the rectangles left out of the comparison.
struct ImageDifference {
    bool SizesDiffer = false;
    int Pixels = 0;       // differing pixels outside the masks
    QPoint First{-1, -1}; // the first of them, row by row, in device pixels
    QRgb Expected = 0, Actual = 0;
    QRect Bounds; // the smallest rectangle holding them all, in device pixels

    bool same() const { return !SizesDiffer && Pixels == 0; }
    QString describe() const
    {
        if (SizesDiffer)
            return QStringLiteral("the images differ in size");
        if (Pixels == 0)
            return QStringLiteral("no pixel differs");
        return QStringLiteral("%1 pixels differ in (%2,%3 %4x%5), the first at (%6,%7): #%8, "
                              "expected #%9")
            .arg(Pixels)
            .arg(Bounds.x())
            .arg(Bounds.y())
            .arg(Bounds.width())
            .arg(Bounds.height())
            .arg(First.x())
            .arg(First.y())
            .arg(Actual, 8, 16, QLatin1Char('0'))
            .arg(Expected, 8, 16, QLatin1Char('0'));
    }
};

// Compares expected and actual pixel for pixel, except inside masked, whose rectangles are in
// the images' logical pixels (scaled by expected's device pixel ratio).
inline ImageDifference CompareImages(const QImage& expected, const QImage& actual,
                                     const QList<QRect>& masked = {})
{
    ImageDifference d;
    if (expected.size() != actual.size()) {
        d.SizesDiffer = true;
        return d;
    }
    const QImage a = expected.convertToFormat(QImage::Format_ARGB32);
    const QImage b = actual.convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = expected.devicePixelRatio();
    QList<QRect> masks;
    for (const QRect& r : masked)
        masks << QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio)
                     .toAlignedRect();
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (rowA[x] == rowB[x])
                continue;
            const QPoint p(x, y);
            bool inMask = false;
            for (const QRect& m : masks)
                inMask = inMask || m.contains(p);
            if (inMask)
                continue;
            if (d.Pixels++ == 0) {
                d.First = p;
                d.Expected = rowA[x];
                d.Actual = rowB[x];
            }
            d.Bounds |= QRect(p, QSize(1, 1));
        }
    }
    return d;
}

} // namespace pelvoro::test
