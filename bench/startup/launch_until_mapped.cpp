// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program and reports how long it takes until its first top-level
// window is mapped on the X display, its peak memory a moment later, the
// processor time it had used when the window was mapped, how long it took
// until the program first drew into that window, and the page faults it had
// taken when the window was mapped ("MS KB CPU-MS DRAWN-MS FAULTS"; drawn is
// -1 when nothing was drawn within five seconds or the display has no DAMAGE
// extension). A window is mapped before it is painted: the drawn time is when
// the pupil first sees the menu. Used by the scripts beside it; watching the
// display's own events avoids the delay and load of polling for the window.
// With PORATTA_KEISAN_TRACE set, the program is told when it was started, so
// its trace counts from there.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace {

long peakMemoryKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// The processor time all the process's threads have had so far, from the
// scheduler's own nanosecond counts: on a busy machine it tells the program's
// own work from the time it spent waiting for a processor.
double processorMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr) return -1;
    double ns = 0;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu) ns += onCpu;
    }
    closedir(folder);
    return ns / 1e6;
}

// The page faults of all the process's threads so far (minor and major). Unlike
// times, the count hardly varies between runs, so it shows a change in the work
// done before the window is mapped that the machine's noise would hide; on a
// virtual machine each fault can cost tens of microseconds.
long pageFaults(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold spaces; the fields are counted after it.
    const std::size_t afterName = text.rfind(')');
    if (afterName == std::string::npos) return -1;
    std::istringstream fields(text.substr(afterName + 1));
    std::string field;
    long minor = -1;
    long major = -1;
    // After the name: state (3), ppid, pgrp, session, tty, tpgid, flags, minflt (10),
    // cminflt, majflt (12).
    for (int number = 3; number <= 12 && fields >> field; ++number) {
        if (number == 10) minor = std::stol(field);
        if (number == 12) major = std::stol(field);
    }
    return minor < 0 || major < 0 ? -1 : minor + major;
}

struct DamageWatch {
    bool available = false;
    int eventBase = 0;
};

// Waits for the first drawing into the window (the program's first painted
// frame reaching the display) and tells its time since the start in ms; -1
// when nothing is drawn within five seconds.
double msUntilDrawn(Display* display, const DamageWatch& damage, Window window,
                    std::chrono::steady_clock::time_point start) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damage.eventBase + XDamageNotify) continue;
            const auto& drawn = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (drawn.drawable != window) continue;
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                             start)
                .count();
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return -1;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: launch-until-mapped PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "launch-until-mapped: no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    DamageWatch damage;
    int damageError = 0;
    damage.available = XDamageQueryExtension(display, &damage.eventBase, &damageError) != 0;
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The program's start-up trace counts from this moment.
        if (std::getenv("PORATTA_KEISAN_TRACE") != nullptr) {
            const auto ns =
                std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch());
            setenv("PORATTA_KEISAN_TRACE_ZERO", std::to_string(ns.count()).c_str(), 1);
        }
        execv(argv[1], argv + 1);
        _exit(127);
    }
    // Every top-level window is watched for drawing from its creation on, so
    // that no drawing can come before the watch.
    Window shown = None;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && damage.available) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        }
        if (event.type == MapNotify && !event.xmap.override_redirect) {
            shown = event.xmap.window;
            break;
        }
    }
    const auto mapped = std::chrono::steady_clock::now();
    const double cpuMs = processorMs(child);
    const long faults = pageFaults(child);
    const double drawnMs = damage.available ? msUntilDrawn(display, damage, shown, start) : -1;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long peak = peakMemoryKb(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);

    const double ms = std::chrono::duration<double, std::milli>(mapped - start).count();
    std::printf("%.1f %ld %.1f %.1f %ld\n", ms, peak, cpuMs, drawnMs, faults);
    return 0;
}
