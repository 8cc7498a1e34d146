// SPDX-License-Identifier: MIT
#include "gui/widgets/afterfirstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <utility>

namespace pelvoro
{

AfterFirstFrame::AfterFirstFrame(QWidget* window, std::function<void()> work)
    : QObject(window), window_(window), work_(std::move(work))
{
    // On the application: it sees every event before its receiver does.
    QCoreApplication::instance()->installEventFilter(this);
}

bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (!work_)
        return false;
    switch (event->type()) {
    case QEvent::Expose:
        if (watched != window_->windowHandle())
            return false;
        // The window paints and flushes its first frame while it handles the expose: let it,
        // and do the work right after.
        static_cast<QObject*>(watched)->event(event);
        runAll();
        return true;
    case QEvent::Enter:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        runAll();
        return false;
    default:
        if (event->isInputEvent())
            runAll();
        return false;
    }
}

// Every piece the window waits to do, in the order they were made, whichever filter sees the
// event first (the last one installed): the others do not see an expose it has taken.
void AfterFirstFrame::runAll()
{
    for (AfterFirstFrame* pending :
         window_->findChildren<AfterFirstFrame*>(Qt::FindDirectChildrenOnly))
        if (pending->work_)
            pending->run();
}

void AfterFirstFrame::run()
{
    QCoreApplication::instance()->removeEventFilter(this);
    const auto work = std::exchange(work_, nullptr);
    work();
    deleteLater();
}

} // namespace pelvoro
