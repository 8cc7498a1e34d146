// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QWidget>

#include <functional>

namespace pelvoro
{

// Runs a piece of start-up work that no pixel of the first frame needs once, as soon as either
// the window's first frame has been painted and sent to the screen, or the application is
// about to handle its first input event (a key, a click, the pointer entering, a drag), so
// that every input event finds the work done. Deletes itself afterwards. A window may have
// several: the first frame runs them all, in the order they were made.
class AfterFirstFrame : public QObject
{
    Q_OBJECT

public:
    AfterFirstFrame(QWidget* window, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runAll();
    void run();

    QWidget* window_;
    std::function<void()> work_;
};

} // namespace pelvoro
