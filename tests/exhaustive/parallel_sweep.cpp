/*
 * Spreads a range of patterns over threads and returns one tally for all of them. Workers draw
 * chunk numbers from a shared atomic counter, check each pattern into a tally of their own, and
 * add that tally to the sum under a mutex once the chunks run out. The calling thread meanwhile
 * waits, showing progress about once a second.
 */
#include "exhaustive/parallel_sweep.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace caliber::exhaustive {

namespace {

// Small enough that the threads end together and the estimate moves often, large enough that
// taking a chunk costs nothing beside checking it.
constexpr std::uint64_t CHUNK = 4096;

void show(std::uint64_t done, std::uint64_t total, std::chrono::steady_clock::duration elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    const double fraction = static_cast<double>(done) / static_cast<double>(total);
    // Assumes the pace so far holds: 30 seconds at 25% leave 30 * 0.75 / 0.25 = 90. Before the
    // first chunk is done there is no pace, and 0 is shown.
    const double left = fraction > 0 ? seconds * (1 - fraction) / fraction : 0;
    const auto whole_left = static_cast<long>(left);
    std::fprintf(stderr, "\r%6.2f%% of %llu patterns, %ld:%02ld:%02ld left   ", 100 * fraction,
                 static_cast<unsigned long long>(total), whole_left / 3600, whole_left / 60 % 60,
                 whole_left % 60);
    std::fflush(stderr);
}

}  // namespace

// `check` is called from several threads at once. With `threads` 0 nothing is checked and the sum
// comes back empty.
CheckTally sweep(const PatternRange& range, unsigned threads, bool show_progress, MismatchLog& log,
                 const std::function<void(std::uint32_t, CheckTally&)>& check) {
    const std::uint64_t total = range.size();
    // Rounded up: 4097 patterns make two chunks, the second holding one pattern.
    const std::uint64_t chunks = (total + CHUNK - 1) / CHUNK;
    std::atomic<std::uint64_t> next_chunk{0};
    std::atomic<std::uint64_t> done{0};
    CheckTally sum(log);
    std::mutex mutex;
    std::condition_variable finished;
    unsigned running = threads;

    auto work = [&] {
        CheckTally tally(log);
        for (std::uint64_t chunk; (chunk = next_chunk.fetch_add(1)) < chunks;) {
            const std::uint64_t begin = chunk * CHUNK;
            const std::uint64_t end = std::min(begin + CHUNK, total);
            for (std::uint64_t i = begin; i < end; ++i) {
                check(static_cast<std::uint32_t>(range.first + i * range.stride), tally);
            }
            // Relaxed order is enough, as this count feeds only the progress line; the results are
            // handed over under the mutex.
            done.fetch_add(end - begin, std::memory_order_relaxed);
        }
        const std::lock_guard lock(mutex);
        sum.add(tally);
        if (--running == 0) finished.notify_one();
    };

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i) workers.emplace_back(work);
    {
        std::unique_lock lock(mutex);
        // Waiting releases the mutex, which lets the workers add their tallies.
        while (!finished.wait_for(lock, std::chrono::seconds(1), [&] { return running == 0; })) {
            if (show_progress) show(done.load(), total, std::chrono::steady_clock::now() - start);
        }
    }
    // The workers use this function's locals by reference, so all must have ended before it
    // returns.
    for (std::thread& worker : workers) worker.join();
    if (show_progress) std::fputs("\r\033[K", stderr);
    return sum;
}

}  // namespace caliber::exhaustive
