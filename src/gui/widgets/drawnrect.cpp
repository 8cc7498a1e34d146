// SPDX-License-Identifier: MIT
#include "gui/widgets/drawnrect.h"

#include <QPainter>

namespace pelvoro
{

DrawnRect::DrawnRect(const QColor& outline, std::optional<QColor> fill, QWidget* parent)
    : QWidget(parent), outline_(outline), fill_(fill)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DrawnRect::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (fill_)
        painter.fillRect(rect(), *fill_);
    painter.setPen(QPen(outline_, 0));
    painter.setBrush(Qt::NoBrush);
    // A cosmetic pen on the last pixel row and column: the outline stays inside the geometry.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace pelvoro
