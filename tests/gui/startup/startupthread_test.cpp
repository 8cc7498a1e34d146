// SPDX-License-Identifier: MIT
// Start-up work on a thread of its own: it runs once, off the caller's thread, on every CPU the
// process may use, and is finished when Wait returns or the owner is destroyed.
#include "gui/startup/startupthread.h"

#include <QTest>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace pelvoro;

namespace
{

cpu_set_t Affinity()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    pthread_getaffinity_np(pthread_self(), sizeof set, &set);
    return set;
}

} // namespace

class TestStartupThread : public QObject
{
    Q_OBJECT

private slots:
    void runsTheWorkOnceOnAnotherThread()
    {
        const std::thread::id caller = std::this_thread::get_id();
        std::thread::id worker;
        int runs = 0;
        StartupThread thread([&] {
            // Finished late: Wait must not return before it.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            worker = std::this_thread::get_id();
            ++runs;
        });
        thread.Wait();
        QCOMPARE(runs, 1);
        QVERIFY(worker != caller);
        thread.Wait();
        QCOMPARE(runs, 1);
    }

    void destroyingWaitsForTheWork()
    {
        std::atomic<bool> done = false;
        {
            StartupThread thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                done = true;
            });
        }
        QVERIFY(done);
    }

    // Begun away from the caller's CPU, the work and whatever it starts may use all of them.
    void theWorkMayRunOnEveryCpuOfTheProcess()
    {
        const cpu_set_t allowed = Affinity();
        cpu_set_t seen;
        CPU_ZERO(&seen);
        StartupThread thread([&] { seen = Affinity(); });
        thread.Wait();
        QVERIFY(CPU_COUNT(&allowed) > 0);
        QCOMPARE(CPU_COUNT(&seen), CPU_COUNT(&allowed));
        QVERIFY(CPU_EQUAL(&seen, &allowed));
    }
};

QTEST_GUILESS_MAIN(TestStartupThread)
#include "startupthread_test.moc"
