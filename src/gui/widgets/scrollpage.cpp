// SPDX-License-Identifier: MIT
#include "gui/widgets/scrollpage.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>

namespace pelvoro
{

ScrollPage::ScrollPage(QWidget* window, QWidget* page) : QScrollArea(window), window_(window)
{
    setObjectName(QStringLiteral("scrollPage"));
    setFrameShape(QFrame::NoFrame);
    // The controls take the keyboard; whichever has it is scrolled into view.
    setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && widget() && widget()->isAncestorOf(now))
            ensureWidgetVisible(now);
    });
    // The page's margins are those of a window's own layout, as they were without the scroll
    // area.
    if (QLayout* layout = page->layout()) {
        QStyleOption option;
        option.initFrom(window);
        option.state |= QStyle::State_Window;
        QStyle* style = window->style();
        layout->setContentsMargins(
            style->pixelMetric(QStyle::PM_LayoutLeftMargin, &option, window),
            style->pixelMetric(QStyle::PM_LayoutTopMargin, &option, window),
            style->pixelMetric(QStyle::PM_LayoutRightMargin, &option, window),
            style->pixelMetric(QStyle::PM_LayoutBottomMargin, &option, window));
    }
    setWidgetResizable(true);
    // The window's own background shows through, as it did without the scroll area.
    setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    setWidget(page);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
    window->installEventFilter(this);
}

QSize ScrollPage::sizeHint() const
{
    return widget() ? widget()->sizeHint() : QScrollArea::sizeHint();
}

QSize ScrollPage::naturalWindowSize() const
{
    const QWidget* page = widget();
    if (!page || !page->layout())
        return window_->size();
    const QLayout* layout = page->layout();
    QSize size = layout->sizeHint();
    if (layout->hasHeightForWidth())
        size.setHeight(layout->totalHeightForWidth(size.width()));
    if (const QScreen* screen = window_->screen()) {
        const QSize twoThirds = screen->availableGeometry().size() * 2 / 3;
        size = size.boundedTo(twoThirds);
    }
    QSize least = layout->totalMinimumSize();
    if (layout->hasHeightForWidth())
        least.setHeight(std::max(least.height(), layout->totalHeightForWidth(size.width())));
    return size.expandedTo(least);
}

bool ScrollPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Show:
            fit();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // The frame comes with the window manager's first events after the show: fitted
            // again then, once, after the event.
            if (window_->isVisible() && !pending_ &&
                window_->frameGeometry().size() - window_->size() != frameFitted_) {
                pending_ = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        pending_ = false;
                        fit();
                    },
                    Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void ScrollPage::fit()
{
    const QSize frame = window_->frameGeometry().size() - window_->size();
    const bool first = frameFitted_ == QSize(-1, -1);
    if (frame == frameFitted_ ||
        (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    frameFitted_ = frame;
    const QScreen* screen = window_->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QSize size = first ? naturalWindowSize() : window_->size();
    // Scaled, the frame's device pixels are rounded to whole pixels of the window's: one pixel
    // more keeps the rounding from pushing the frame off the area.
    const int rounding = window_->devicePixelRatioF() > 1 ? 1 : 0;
    size = size.boundedTo(available.size() - frame - QSize(rounding, rounding))
               .expandedTo(QSize(1, 1));
    if (size != window_->size())
        window_->resize(size);
    const QRect outer(window_->frameGeometry().topLeft(), size + frame);
    const int x = std::clamp(outer.x(), available.left(),
                             std::max(available.left(), available.right() + 1 - outer.width()));
    const int y = std::clamp(outer.y(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - outer.height()));
    if (QPoint(x, y) != outer.topLeft())
        window_->move(x, y);
}

} // namespace pelvoro
