// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/StartupTrace.h"

#include <sys/resource.h>

#include <QByteArray>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

#include "app/FirstPaint.h"

namespace app {

namespace startuptrace {

namespace {

double clockMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The page faults the calling thread has taken so far: on a virtual machine each can cost
// tens of microseconds, so a step's count tells its work from the machine's noise.
long threadFaults() {
    rusage usage{};
    if (getrusage(RUSAGE_THREAD, &usage) != 0) return 0;
    return usage.ru_minflt + usage.ru_majflt;
}

struct Clock {
    double zeroMs = -1;
};

Clock& clock() {
    static Clock c = [] {
        Clock made;
        bool ok = false;
        const qlonglong zeroNs = qgetenv("PORATTA_KEISAN_TRACE_ZERO").toLongLong(&ok);
        if (ok && zeroNs > 0) made.zeroMs = static_cast<double>(zeroNs) / 1e6;
        return made;
    }();
    return c;
}

}  // namespace

bool enabled() {
    static const bool on = qEnvironmentVariableIsSet("PORATTA_KEISAN_TRACE");
    return on;
}

void mark(const char* what) {
    if (!enabled()) return;
    // Marks come from the main thread and from the threads start-up runs beside it.
    static std::mutex marking;
    const std::lock_guard<std::mutex> guard(marking);
    Clock& c = clock();
    const double now = clockMs(CLOCK_MONOTONIC);
    // The marking thread's processor time (the loader's work included) tells the
    // program's own work from waiting for a busy machine or the disk; Qt's
    // helper threads run beside it and are left out.
    const double cpu = clockMs(CLOCK_THREAD_CPUTIME_ID);
    const long faults = threadFaults();
    if (c.zeroMs < 0) c.zeroMs = now;
    static const std::thread::id mainThread = std::this_thread::get_id();
    const bool beside = std::this_thread::get_id() != mainThread;
    // Each thread's steps are its own; a thread beside the main one counts its first from zero.
    thread_local double lastMs = -1;
    thread_local double lastCpuMs = 0;
    thread_local long lastFaults = 0;
    if (lastMs < 0) lastMs = c.zeroMs;
    std::fprintf(stderr,
                 "trace %8.2f ms %+8.2f ms cpu %8.2f ms %+8.2f ms faults %6ld %+6ld  %s%s\n",
                 now - c.zeroMs, now - lastMs, cpu, cpu - lastCpuMs, faults, faults - lastFaults,
                 beside ? "beside the menu: " : "", what);
    lastMs = now;
    lastCpuMs = cpu;
    lastFaults = faults;
}

void markFirstPaint(QWidget* window, const char* name) {
    if (!enabled() || window == nullptr) return;
    const QByteArray what(name);
    onFirstPaint(
        window, [what] { mark(QByteArray(what).append(": first paint begins").constData()); },
        [what] { mark(QByteArray(what).append(": first paint flushed").constData()); });
}

}  // namespace startuptrace

}  // namespace app
