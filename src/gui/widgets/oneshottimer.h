// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QTimer>

namespace pelvoro
{

// A refresh that ticks once. Unlike QTimer::start, scheduling leaves an already pending tick
// where it is, so that clicks arriving while a redraw waits do not put it off.
class OneShotTimer : public QObject
{
    Q_OBJECT

public:
    explicit OneShotTimer(int intervalMs, QObject* parent = nullptr);

    // Idle: the tick comes one interval from now. Pending: nothing changes.
    void schedule();
    // Drops a pending tick.
    void cancel();

    bool isPending() const { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }
    // Milliseconds to the pending tick, -1 when idle.
    int remainingTime() const { return timer_.remainingTime(); }

signals:
    void tick();

private:
    QTimer timer_;
};

} // namespace pelvoro
