// SPDX-License-Identifier: MIT
#include "gui/widgets/oneshottimer.h"

namespace pelvoro
{

OneShotTimer::OneShotTimer(int intervalMs, QObject* parent) : QObject(parent)
{
    timer_.setSingleShot(true);
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &OneShotTimer::tick);
}

void OneShotTimer::schedule()
{
    // With an interval of 100 ms, calls at 0 and 60 ms give one tick, at 100 ms.
    if (!timer_.isActive())
        timer_.start();
}

void OneShotTimer::cancel()
{
    // The next schedule() then waits a full interval.
    timer_.stop();
}

} // namespace pelvoro
