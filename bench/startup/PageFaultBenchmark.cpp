// SPDX-License-Identifier: GPL-3.0-or-later

// What one page fault costs on this machine: start-up touches a few thousand pages for the
// first time (the libraries' code and data, the heap), and on a virtual machine each fault
// can cost ten times what it does on bare hardware. With the launcher's count of faults
// until the window is mapped, it tells how much of a start-up is faults.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

constexpr long kPage = 4096;
constexpr long kPages = 512;

long faultsSoFar() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// The faults taken in the timed part, per iteration: with the time per iteration, the cost
// of one fault.
void countFaults(benchmark::State& state, long faults) {
    state.counters["faults"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}

// A fresh anonymous page written for the first time, as the heap grows.
void BM_FirstWriteToAnonymousPage(benchmark::State& state) {
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        void* area = mmap(nullptr, kPages * kPage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area == MAP_FAILED) {
            state.SkipWithError("mmap failed");
            break;
        }
        auto* bytes = static_cast<volatile char*>(area);
        const long before = faultsSoFar();
        state.ResumeTiming();
        for (long page = 0; page < kPages; ++page) bytes[page * kPage] = 1;
        state.PauseTiming();
        faults += faultsSoFar() - before;
        munmap(area, kPages * kPage);
        state.ResumeTiming();
    }
    countFaults(state, faults);
}
BENCHMARK(BM_FirstWriteToAnonymousPage);

// A page of a file in the page cache read for the first time through a fresh mapping, as a
// library's code is: the kernel maps the pages around it too (fault-around), so one fault
// in 16 pages or so is taken here.
void BM_FirstReadOfMappedFilePage(benchmark::State& state) {
    char name[] = "/tmp/page-fault-benchmark.XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0 || ftruncate(fd, kPages * kPage) != 0) {
        state.SkipWithError("cannot make the file");
        return;
    }
    unlink(name);
    {
        const std::string page(static_cast<std::size_t>(kPage), 'x');
        for (long i = 0; i < kPages; ++i) {
            if (pwrite(fd, page.data(), page.size(), i * kPage) != kPage) {
                state.SkipWithError("cannot write the file");
                close(fd);
                return;
            }
        }
    }
    long sum = 0;
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        void* area = mmap(nullptr, kPages * kPage, PROT_READ, MAP_PRIVATE, fd, 0);
        if (area == MAP_FAILED) {
            state.SkipWithError("mmap failed");
            break;
        }
        const auto* bytes = static_cast<const volatile char*>(area);
        const long before = faultsSoFar();
        state.ResumeTiming();
        for (long page = 0; page < kPages; ++page) sum += bytes[page * kPage];
        state.PauseTiming();
        faults += faultsSoFar() - before;
        munmap(area, kPages * kPage);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sum);
    close(fd);
    countFaults(state, faults);
}
BENCHMARK(BM_FirstReadOfMappedFilePage);

}  // namespace

BENCHMARK_MAIN();
