#pragma once

#include <cstdint>

// Which reader took each value entry: the in-place reader of plain entries or the general one.
// Counted only in the library build that the oracle tests use (CALIBER_COUNT_READING_PATHS), so
// that they can check that the program's fast road was the one under test; the program itself
// counts nothing.
namespace caliber {

struct ReadingPathCounts {
    std::uint64_t in_place = 0;
    std::uint64_t general = 0;
};

#ifdef CALIBER_COUNT_READING_PATHS
inline ReadingPathCounts reading_path_counts;
#define CALIBER_COUNT_READING_PATH(path) (++::caliber::reading_path_counts.path)
#else
#define CALIBER_COUNT_READING_PATH(path) ((void)0)
#endif

}  // namespace caliber
