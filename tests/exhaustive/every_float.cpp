// Checks the conversions, the displays and the reading of every single-precision value, or of
// a slice of them: see --help, and docs/testing.md for the last whole run.
#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "exhaustive/check_tally.hpp"
#include "exhaustive/conversion_checks.hpp"
#include "exhaustive/display_checks.hpp"
#include "exhaustive/parallel_sweep.hpp"
#include "exhaustive/reading_checks.hpp"
#include "exhaustive/result_line_checks.hpp"

namespace caliber::exhaustive {
namespace {

// Patterns below this bit are the non-negative floats in rising order, from +0 through INF at
// 0x7F800000 to the NaNs that end at LAST_NON_NEGATIVE.
constexpr std::uint32_t SIGN_BIT = 0x8000'0000u;
constexpr std::uint32_t LAST_NON_NEGATIVE = SIGN_BIT - 1;

// Every negative float's conversions and result lines are checked beside its magnitude's; its
// displays and readings, which write or read the sign and then do what they do for the
// magnitude, for every NEGATIVE_SAMPLE_STRIDE-th: -0, -INF and the default -NAN among them.
// That sample is what shows the code symmetric in the sign, so that the non-negative half
// stands for the rest.
constexpr std::uint32_t NEGATIVE_SAMPLE_STRIDE = 16;

// Readings are left out for INF and NaN, because the texts are built by FloatTexts, which needs a
// finite magnitude.
void check_everything(std::uint32_t pattern, CheckTally& tally) {
    check_conversions(pattern, tally);
    check_result_lines(pattern, tally);
    check_displays(pattern, tally);
    if (std::isfinite(std::bit_cast<float>(pattern))) check_readings(pattern, tally);
}

// The function the sweep calls for each pattern. 0x3F800010 is a multiple of 16, so 0xBF800010
// gets every check as well; for 0x3F800001 the negative gets only the conversions and result
// lines.
void check_with_negative(std::uint32_t pattern, CheckTally& tally) {
    check_everything(pattern, tally);
    // A --range may reach into the negative patterns. Those are already checked in full as
    // themselves, and setting the sign bit again would count them twice.
    if (pattern >= SIGN_BIT) return;
    const std::uint32_t negative = pattern | SIGN_BIT;
    // The sample goes by the pattern, not by its place in the run, so --stride changes its share:
    // from 0 with a stride of 16 every negative is checked in full, while from 1 with a stride of
    // 2 none is.
    if (pattern % NEGATIVE_SAMPLE_STRIDE == 0) {
        check_everything(negative, tally);
    } else {
        check_conversions(negative, tally);
        check_result_lines(negative, tally);
    }
}

const char USAGE[] =
    "usage: caliber_every_float [--range FIRST:LAST | --part I/N] [--stride K] [--threads T]\n"
    "Checks both conversions, every display and the reading of single-precision values against\n"
    "independent oracles, and prints every mismatch with its input.\n"
    "  --range FIRST:LAST  bit patterns FIRST to LAST (decimal or 0x hexadecimal); by default\n"
    "                      0:0x7FFFFFFF, every non-negative float (with negatives, below)\n"
    "  --part I/N          the I-th of N equal parts of the default range (1 <= I <= N)\n"
    "  --stride K          only every K-th pattern of the range, from its first\n"
    "  --threads T         threads to spread the range over (default: one per core)\n"
    "Exits with 0 when everything agreed, 1 on any mismatch, 2 on a wrong command line.\n";

// Never returns, which is why the callers go on after a failed test without a return of their own.
[[noreturn]] void usage_error(const char* what) {
    std::fprintf(stderr, "caliber_every_float: %s\n%s", what, USAGE);
    std::exit(2);
}

// Reads one number of at most `limit`. Base 0 takes decimal and 0x hexadecimal, and also octal
// after a leading 0. A ':' or '/' may end the number, so the first half of "FIRST:LAST" or "I/N"
// is read in place without being copied out. Callers keep `limit` within 32 bits, so the final
// cast loses nothing.
std::uint32_t parse_number(const char* text, std::uint64_t limit) {
    char* end = nullptr;
    // strtoull reports overflow through errno and does not clear it on success, so an old error
    // would otherwise be taken for this number's.
    errno = 0;
    const unsigned long long n = std::strtoull(text, &end, 0);
    if (end == text || errno != 0 || n > limit || (*end != '\0' && *end != ':' && *end != '/')) {
        usage_error("a number is wrong or out of range");
    }
    return static_cast<std::uint32_t>(n);
}

struct Options {
    PatternRange range{0, LAST_NON_NEGATIVE, 1};
    // hardware_concurrency may return 0 when the count is unknown, and the sweep needs at least
    // one thread to check anything.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
};

Options parse_options(int argc, char** argv) {
    Options options;
    // Each long option returns the letter in its last field. The short option string passed below
    // is empty, so those letters are not options themselves: -r ends in the default case. The
    // all-zero entry closes the list.
    const option long_options[] = {
        {"range", required_argument, nullptr, 'r'},  {"part", required_argument, nullptr, 'p'},
        {"stride", required_argument, nullptr, 's'}, {"threads", required_argument, nullptr, 't'},
        {"help", no_argument, nullptr, 'h'},         {nullptr, 0, nullptr, 0}};
    for (int c; (c = getopt_long(argc, argv, "", long_options, nullptr)) != -1;) {
        switch (c) {
            case 'r': {
                const char* colon = std::strchr(optarg, ':');
                if (colon == nullptr) usage_error("--range takes FIRST:LAST");
                // Parsing stops at the colon, so this reads FIRST alone.
                options.range.first = parse_number(optarg, UINT32_MAX);
                options.range.last = parse_number(colon + 1, UINT32_MAX);
                if (options.range.last < options.range.first) usage_error("LAST is below FIRST");
                break;
            }
            case 'p': {
                const char* slash = std::strchr(optarg, '/');
                if (slash == nullptr) usage_error("--part takes I/N");
                // N is read first because it is the limit for I. N itself may not pass 2^31, the
                // number of non-negative patterns, so that no part is empty.
                const std::uint64_t parts = parse_number(slash + 1, SIGN_BIT);
                const std::uint64_t part = parse_number(optarg, parts);
                if (part == 0) usage_error("parts are counted from 1");
                // Kept in 64 bits, as the products below reach 2^62. Each part starts just after
                // the one before it ends, even where N does not divide 2^31: with N = 3, part 1 is
                // 0 to 715827881, part 2 goes on from 715827882 to 1431655764, and part 3 ends at
                // 2147483647.
                const std::uint64_t all = std::uint64_t{LAST_NON_NEGATIVE} + 1;
                options.range.first = static_cast<std::uint32_t>(all * (part - 1) / parts);
                options.range.last = static_cast<std::uint32_t>(all * part / parts - 1);
                break;
            }
            case 's':
                // Only the stride changes here, so it combines with --range or --part in either
                // order; of those two, the later one on the command line wins.
                options.range.stride = parse_number(optarg, UINT32_MAX);
                if (options.range.stride == 0) usage_error("the stride is at least 1");
                break;
            case 't':
                options.threads = parse_number(optarg, 1024);
                if (options.threads == 0) usage_error("at least one thread");
                break;
            case 'h':
                std::fputs(USAGE, stdout);
                std::exit(0);
            default:
                usage_error("unknown option");
        }
    }
    // getopt_long leaves optind at the first argument that is not an option, so anything left over
    // is refused.
    if (optind != argc) usage_error("no operands are taken");
    return options;
}

// The number of floats printed first counts the patterns of the range alone. The negatives checked
// beside them show only in the counts per check, which is also why those can exceed it.
void report(const Options& options, const CheckTally& tally, double seconds) {
    const PatternRange& range = options.range;
    std::printf("Patterns 0x%08" PRIX32 " to 0x%08" PRIX32 ", stride %" PRIu32 ": %" PRIu64
                " floats,\n",
                range.first, range.last, range.stride, range.size());
    std::printf(
        "  with each non-negative one's negative: its conversions and result lines always,\n"
        "  its displays and readings for every %" PRIu32 "th pattern.\n",
        NEGATIVE_SAMPLE_STRIDE);
    std::printf("Sampled, not whole: the command line's precisions 2 to 9, for every %" PRIu32
                "th pattern\n  and every float within %g units in the last place of a tie at "
                "that precision.\n",
                DISPLAY_SAMPLE_STRIDE, TIE_NEIGHBOURHOOD);
    std::printf(
        "Displays against printf; the filter's result lines against the conversions'\n"
        "  displays; readings against %s.\n",
        reading_oracle_name());
    std::uint64_t checked = 0;
    for (int check = 0; check < CheckId::COUNT; ++check) {
        // Checks that no pattern of the run takes (an argument is never a midpoint) stay out.
        if (tally.checked(check) == 0) continue;
        std::printf("%15" PRIu64 " checked, %" PRIu64 " mismatched: %s\n", tally.checked(check),
                    tally.mismatched(check), check_name(check));
        checked += tally.checked(check);
    }
    std::printf("%.0f seconds on %u threads\n", seconds, options.threads);
    std::printf("every_float: %" PRIu64 " checked, %" PRIu64 " mismatched\n", checked,
                tally.total_mismatched());
}

}  // namespace
}  // namespace caliber::exhaustive

int main(int argc, char** argv) {
    using namespace caliber::exhaustive;
    const Options options = parse_options(argc, argv);
    // Declared before the tally and so destroyed after it, since a tally keeps a pointer to its
    // log.
    MismatchLog log;
    const auto start = std::chrono::steady_clock::now();
    // Mismatches are printed from the worker threads during this call, ahead of the report.
    // Progress goes to standard error, and only when that is a terminal, so a redirected run gets
    // no control characters.
    const CheckTally tally =
        sweep(options.range, options.threads, isatty(STDERR_FILENO) != 0, log, check_with_negative);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report(options, tally, seconds);
    return tally.total_mismatched() == 0 ? 0 : 1;
}
