// SPDX-License-Identifier: MIT
#include "gui/mainwindow/layoutarea.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pelvoro
{
namespace
{

// Margin kept around a control scrolled into view, where the view holds it.
constexpr int FocusMargin = 8;

// The scroll position that brings [from, from + length) into a view of size at value.
int Brought(int value, int view, int from, int length)
{
    if (length > view || from < value)
        return from;
    if (from + length > value + view)
        return from + length - view;
    return value;
}

} // namespace

QSize FittedClientSize(const QSize& natural, const QSize& room, const QSize& extent, int bar)
{
    if (natural.width() <= room.width() && natural.height() <= room.height())
        return natural;
    QSize size = natural.boundedTo(room);
    // Twice round: the bar that one way gets can make the other way scroll too.
    bool across = false;
    bool down = false;
    for (int pass = 0; pass < 2; ++pass) {
        across = size.width() - (down ? bar : 0) < extent.width();
        down = size.height() - (across ? bar : 0) < extent.height();
        if (across)
            size.setHeight(std::min(std::max(size.height(), extent.height() + bar), room.height()));
        if (down)
            size.setWidth(std::min(std::max(size.width(), extent.width() + bar), room.width()));
    }
    return size;
}

LayoutArea::LayoutArea(const QSize& extent, QWidget* window, std::function<void()> canvasResized)
    : QWidget(window), extent_(extent), canvas_(new QWidget(this)),
      across_(new QScrollBar(Qt::Horizontal, this)), down_(new QScrollBar(Qt::Vertical, this)),
      corner_(new QWidget(this))
{
    setObjectName(QStringLiteral("layoutArea"));
    canvas_->setObjectName(QStringLiteral("layoutCanvas"));
    // The bars are for the pointer: the keyboard scrolls by moving the focus.
    for (QScrollBar* bar : {across_, down_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(20);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, &LayoutArea::scrolled);
    }
    corner_->setAutoFillBackground(true);
    corner_->hide();
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget*, QWidget* now) { showFocused(now); });
    // Laid out before the controls that follow the canvas are made.
    fillWindow();
    canvasResized_ = std::move(canvasResized);
}

LayoutArea::~LayoutArea()
{
    // The controls go after this body, and the focused one hands the focus on as it goes.
    disconnect(focusWatch_);
}

QRect LayoutArea::shown() const
{
    const int bars = down_->isVisibleTo(this) ? down_->width() : 0;
    const int barsHeight = across_->isVisibleTo(this) ? across_->height() : 0;
    return {-canvas_->pos(), QSize(width() - bars, height() - barsHeight)};
}

void LayoutArea::fillWindow()
{
    setGeometry(parentWidget()->rect());
    // A hidden area hears of its resize only at the show: it is laid out here too.
    layOut();
}

void LayoutArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void LayoutArea::layOut()
{
    const int barWidth = down_->sizeHint().width();
    const int barHeight = across_->sizeHint().height();
    bool across = width() < extent_.width();
    bool down = height() < extent_.height();
    across = across || (down && width() - barWidth < extent_.width());
    down = down || (across && height() - barHeight < extent_.height());
    const QSize view(width() - (down ? barWidth : 0), height() - (across ? barHeight : 0));

    across_->setGeometry(0, view.height(), view.width(), barHeight);
    across_->setRange(0, std::max(0, extent_.width() - view.width()));
    across_->setPageStep(std::max(1, view.width()));
    across_->setVisible(across);
    down_->setGeometry(view.width(), 0, barWidth, view.height());
    down_->setRange(0, std::max(0, extent_.height() - view.height()));
    down_->setPageStep(std::max(1, view.height()));
    down_->setVisible(down);
    corner_->setGeometry(view.width(), view.height(), barWidth, barHeight);
    corner_->setVisible(across && down);
    for (QWidget* w : {static_cast<QWidget*>(across_), static_cast<QWidget*>(down_), corner_})
        w->raise();

    canvas_->resize(view.expandedTo(extent_));
    scrolled();
    if (canvasResized_)
        canvasResized_();
}

void LayoutArea::scrolled()
{
    canvas_->move(-across_->value(), -down_->value());
}

QSize LayoutArea::fit(const QSize& natural, const QSize& room) const
{
    const int bar = std::max(across_->sizeHint().height(), down_->sizeHint().width());
    return FittedClientSize(natural, room, extent_, bar);
}

void LayoutArea::showPlace(const QRect& place)
{
    const QRect view = shown();
    across_->setValue(Brought(view.left(), view.width(), place.left(), place.width()));
    down_->setValue(Brought(view.top(), view.height(), place.top(), place.height()));
}

void LayoutArea::wheelEvent(QWheelEvent* event)
{
    // A wheel that no control takes scrolls the view, sideways where only that way scrolls.
    const QPoint delta = event->angleDelta();
    QScrollBar* bar =
        std::abs(delta.x()) > std::abs(delta.y()) || !down_->isVisible() ? across_ : down_;
    if (bar->isVisible())
        QCoreApplication::sendEvent(bar, event);
    else
        event->ignore();
}

void LayoutArea::showFocused(QWidget* now)
{
    // While a button is held the pointer is on what the user wants: a slider that hands the
    // focus to the input line as it is dragged stays under the pointer.
    if (!now || !canvas_->isAncestorOf(now) || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    const QRect place(now->mapTo(canvas_, QPoint(0, 0)), now->size());
    if (!shown().contains(place))
        showPlace(place.adjusted(-FocusMargin, -FocusMargin, FocusMargin, FocusMargin));
}

} // namespace pelvoro
