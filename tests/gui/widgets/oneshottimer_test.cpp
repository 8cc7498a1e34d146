// SPDX-License-Identifier: MIT
// The one-shot refresh: a pending tick stays where it is, a cancel drops it, it ticks once.
#include "gui/widgets/oneshottimer.h"

#include <QSignalSpy>
#include <QTest>

using namespace pelvoro;

class TestOneShotTimer : public QObject
{
    Q_OBJECT

private slots:
    void scheduleKeepsAPendingTick()
    {
        OneShotTimer timer(10000);
        QVERIFY(!timer.isPending());
        timer.schedule();
        QVERIFY(timer.isPending());
        const int first = timer.remainingTime();
        QTest::qWait(30);
        timer.schedule();
        // Restarting would put the tick a whole interval away again.
        QVERIFY2(timer.remainingTime() < first, qPrintable(QString::number(timer.remainingTime())));
    }

    void cancelDropsThePendingTick()
    {
        OneShotTimer timer(20);
        QSignalSpy ticks(&timer, &OneShotTimer::tick);
        timer.schedule();
        timer.cancel();
        QVERIFY(!timer.isPending());
        QTest::qWait(80);
        QCOMPARE(ticks.count(), 0);
    }

    void ticksOnceThenIdles()
    {
        OneShotTimer timer(10);
        QSignalSpy ticks(&timer, &OneShotTimer::tick);
        timer.schedule();
        QTRY_COMPARE(ticks.count(), 1);
        QVERIFY(!timer.isPending());
        QTest::qWait(50);
        QCOMPARE(ticks.count(), 1);
        timer.schedule();
        QTRY_COMPARE(ticks.count(), 2);
    }
};

QTEST_MAIN(TestOneShotTimer)
#include "oneshottimer_test.moc"
