/*
 * Holds the out-of-line half of the tallies: the report's name for each check number, the printing
 * of a mismatch, and the comparing, describing and adding up of results. A failed comparison runs
 * from CheckTally::compare, by way of describe when the values are floats, to MismatchLog::write,
 * which looks the name up with check_name. Counters belong to one tally and are touched without a
 * lock; tallies given the same log share it, and its mutex keeps their lines apart.
 */
#include "exhaustive/check_tally.hpp"

#include <bit>
#include <cmath>
#include <cstdio>

namespace caliber::exhaustive {

const char* check_name(int check) {
    // Built once, on the first call, which the language makes safe when several threads arrive
    // together; the returned pointers stay valid afterwards. `check` indexes the table unchecked,
    // so it must lie in 0 to CheckId::COUNT - 1.
    static const auto names = [] {
        // Room for the longest name, "reading midpoint, last digit down, filter's two tokens at
        // once, SSE2 scan", and more.
        constexpr std::size_t SIZE = 96;
        std::array<char[SIZE], CheckId::COUNT> table{};
        std::snprintf(table[CheckId::PRODUCT], SIZE, "caliber to diameter (product)");
        std::snprintf(table[CheckId::QUOTIENT], SIZE, "diameter to caliber (quotient)");
        std::snprintf(table[CheckId::DIAMETER_DISPLAY], SIZE, "dialogue's diameter display");
        std::snprintf(table[CheckId::CALIBER_DISPLAY], SIZE, "dialogue's caliber display");
        // These follow the order of ResultLines, since the loop casts the index to that type.
        const char* const lines[RESULT_LINES_COUNT] = {"filter's diameter lines",
                                                       "filter's caliber lines",
                                                       "filter's diameter lines, portable rounding",
                                                       "filter's caliber lines, portable rounding"};
        for (int i = 0; i < RESULT_LINES_COUNT; ++i) {
            std::snprintf(
                table[static_cast<std::size_t>(CheckId::result_lines(static_cast<ResultLines>(i)))],
                SIZE, "%s", lines[i]);
        }
        for (int digits = 0; digits < PRECISION_COUNT; ++digits) {
            std::snprintf(table[static_cast<std::size_t>(CheckId::precision(digits))], SIZE,
                          "command line's display, precision %d", digits);
        }
        // In the order of TextKind, as the readers below are in the order of Reader; a name out of
        // place would label another check's mismatches.
        const char* const texts[TEXT_KIND_COUNT] = {"shortest", "exponent form", "midpoint",
                                                    "midpoint, last digit up",
                                                    "midpoint, last digit down"};
        const char* const readers[READER_COUNT] = {"in place",
                                                   "across a block edge",
                                                   "filter's short token",
                                                   "argument",
                                                   "dialogue's common pass",
                                                   "filter's two tokens at once",
                                                   "filter's short token, SSE2 scan",
                                                   "filter's two tokens at once, SSE2 scan"};
        for (int text = 0; text < TEXT_KIND_COUNT; ++text) {
            for (int reader = 0; reader < READER_COUNT; ++reader) {
                // For example, midpoint (2) through argument (3) gives 18 + 2 * 8 + 3 = 37, named
                // "reading midpoint, argument".
                const int id =
                    CheckId::reading(static_cast<TextKind>(text), static_cast<Reader>(reader));
                std::snprintf(table[static_cast<std::size_t>(id)], SIZE, "reading %s, %s",
                              texts[text], readers[reader]);
            }
        }
        return table;
    }();
    return names[static_cast<std::size_t>(check)];
}

void MismatchLog::write(int check, std::uint32_t pattern, std::string_view input,
                        std::string_view expected, std::string_view got) {
    // Held over all the printf calls below, because one line is put together from up to three of
    // them.
    const std::lock_guard lock(mutex_);
    // Nine significant digits tell any two finite floats apart; the pattern also identifies a NaN.
    std::printf("MISMATCH %s: float %.9g (0x%08X)", check_name(check),
                static_cast<double>(std::bit_cast<float>(pattern)), static_cast<unsigned>(pattern));
    if (!input.empty()) {
        std::printf(", input \"%.*s\"", static_cast<int>(input.size()), input.data());
    }
    std::printf(": expected \"%.*s\", got \"%.*s\"\n", static_cast<int>(expected.size()),
                expected.data(), static_cast<int>(got.size()), got.data());
    std::fflush(stdout);
}

bool CheckTally::same_value(float expected, float got) {
    if (std::isnan(expected)) return std::isnan(got) && std::signbit(expected) == std::signbit(got);
    // Comparing bits keeps +0 and -0 apart, which == would call equal, and rejects a NaN where a
    // number was expected.
    return std::bit_cast<std::uint32_t>(expected) == std::bit_cast<std::uint32_t>(got);
}

// The pattern in the text matters to compare: two values that same_value rejects differ in their
// bits, so their descriptions differ too and the text overload counts the mismatch. A long case
// such as "-1.17549435e-38 (0x80800000)" takes 28 of the 48 characters.
CheckTally::Description CheckTally::describe(float value) {
    Description description{};
    std::snprintf(description.text, sizeof description.text, "%.9g (0x%08X)",
                  static_cast<double>(value),
                  static_cast<unsigned>(std::bit_cast<std::uint32_t>(value)));
    return description;
}

// Takes no lock, so the caller must keep other threads off both tallies meanwhile.
void CheckTally::add(const CheckTally& other) {
    for (std::size_t i = 0; i < checked_.size(); ++i) {
        checked_[i] += other.checked_[i];
        mismatched_[i] += other.mismatched_[i];
    }
}

std::uint64_t CheckTally::total_mismatched() const {
    std::uint64_t total = 0;
    for (const std::uint64_t n : mismatched_) total += n;
    return total;
}

}  // namespace caliber::exhaustive
