#pragma once

#include <cstdint>
#include <functional>

#include "exhaustive/check_tally.hpp"

namespace caliber::exhaustive {

// The bit patterns first, first + stride, ... up to last (inclusive).
struct PatternRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::uint32_t stride = 1;

    std::uint64_t size() const { return (std::uint64_t{last} - first) / stride + 1; }
};

// Runs `check` on every pattern of the range, spread over `threads` threads in chunks taken in
// turn, each thread with a tally of its own; returns their sum. Where `show_progress`, a line
// on standard error tells how far the run is and how long the rest will take, once a second.
CheckTally sweep(const PatternRange& range, unsigned threads, bool show_progress, MismatchLog& log,
                 const std::function<void(std::uint32_t, CheckTally&)>& check);

}  // namespace caliber::exhaustive
