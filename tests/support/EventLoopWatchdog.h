#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

// Fails the test run, instead of letting it hang, when the event loop stops turning for
// `limitMs` while this lives: a blocked UI thread fires no timer of its own, so a second
// thread watches a heartbeat that the event loop (or any modal loop inside it) keeps fresh.
class EventLoopWatchdog
{
public:
    explicit EventLoopWatchdog(const char *what, int limitMs = 30000) : m_what(what)
    {
        beat();
        m_timer.setInterval(100);
        QObject::connect(&m_timer, &QTimer::timeout, qApp, [this] { beat(); });
        m_timer.start();
        m_thread = std::thread([this, limitMs] { watch(limitMs); });
    }
    ~EventLoopWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    EventLoopWatchdog(const EventLoopWatchdog &) = delete;
    EventLoopWatchdog &operator=(const EventLoopWatchdog &) = delete;

private:
    static long long now()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void beat() { m_lastBeat.store(now()); }
    void watch(int limitMs)
    {
        std::unique_lock lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(200), [this] { return m_stop; })) {
            if (now() - m_lastBeat.load() > limitMs) {
                std::fprintf(stderr, "FAIL!  : the event loop stood still for over %d ms %s\n",
                             limitMs, m_what);
                std::fflush(stderr);
                std::_Exit(EXIT_FAILURE);
            }
        }
    }

    const char *m_what;
    QTimer m_timer;
    std::atomic<long long> m_lastBeat{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};
