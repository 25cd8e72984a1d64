// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program and reports how long it takes until its first top-level
// window is mapped on the X display, its peak memory a moment later, and the
// processor time it had used when the window was mapped ("MS KB CPU-MS").
// Used by measure_startup.sh; watching the display's own events avoids the
// delay and load of polling for the window. With PORATTA_KEISAN_TRACE set,
// the program is told when it was started, so its trace counts from there.
#include <X11/Xlib.h>
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect) break;
    }
    const auto mapped = std::chrono::steady_clock::now();
    const double cpuMs = processorMs(child);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long peak = peakMemoryKb(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);

    const double ms = std::chrono::duration<double, std::milli>(mapped - start).count();
    std::printf("%.1f %ld %.1f\n", ms, peak, cpuMs);
    return 0;
}
