/*
 * Holds batch rounding to the one-at-a-time path for a single float: the expected text comes from
 * the row's own convert and display, the other from a batch of four inputs with the float among
 * them. Both conversions go through this twice, once per rounding function, and each run is
 * tallied under its own check id, so a mismatch tells which function differs.
 */
#include "exhaustive/result_line_checks.hpp"

#include <bit>
#include <cstddef>
#include <string_view>

#include "number/conversion_table.hpp"
#include "number/display.hpp"
#include "number/rounded_results.hpp"

namespace caliber::exhaustive {

namespace {

using RoundResults = void (*)(const float*, std::size_t, std::uint32_t*);

constexpr std::size_t LANES = 4;

// The input goes into the lane that its pattern chooses, among ordinary inputs whose results
// differ from each other's, so that a result taken from the wrong lane shows.
template <std::size_t Row>
void compare_lines(CheckTally& tally, int check, std::uint32_t pattern, RoundResults round) {
    constexpr ConversionRow ROW = CONVERSIONS[Row];
    float inputs[LANES] = {101.0f, 202.0f, 303.0f, 404.0f};
    // Patterns 4 to 7 take lanes 0 to 3 in turn; pattern 6, for example, replaces 303 and leaves
    // 101, 202 and 404 around it.
    const std::size_t lane = pattern % LANES;
    const float input = std::bit_cast<float>(pattern);
    inputs[lane] = input;
    std::uint32_t rounded[LANES];
    round(inputs, LANES, rounded);
    char expected[DISPLAY_CAPACITY];
    const std::size_t expected_length = ROW.display(ROW.convert(input), expected);
    char written[DISPLAY_CAPACITY];
    // NOT_INLINE takes the place of a rounded result, so there is nothing for the inline writer to
    // write and the row's display supplies the text instead.
    const std::size_t length =
        rounded[lane] == NOT_INLINE
            ? ROW.display(ROW.convert(input), written)
            : write_inline_display<ROW.fraction_digits>(rounded[lane], written);
    tally.compare(check, pattern, "", {expected, expected_length}, {written, length});
}

template <std::size_t Row>
void check_row(std::uint32_t pattern, CheckTally& tally, ResultLines lines,
               ResultLines portable_lines) {
    compare_lines<Row>(tally, CheckId::result_lines(lines), pattern, round_results<Row>);
    compare_lines<Row>(tally, CheckId::result_lines(portable_lines), pattern,
                       round_results_portable<Row>);
}

}  // namespace

void check_result_lines(std::uint32_t pattern, CheckTally& tally) {
    constexpr auto TO_MM = static_cast<std::size_t>(Conversion::to_mm);
    constexpr auto TO_CALIBER = static_cast<std::size_t>(Conversion::to_caliber);
    check_row<TO_MM>(pattern, tally, ResultLines::diameter, ResultLines::diameter_portable);
    check_row<TO_CALIBER>(pattern, tally, ResultLines::caliber, ResultLines::caliber_portable);
}

}  // namespace caliber::exhaustive
