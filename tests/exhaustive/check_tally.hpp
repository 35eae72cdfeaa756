#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string_view>

// What the exhaustive run checked and what it found wrong: a count of comparisons and of
// mismatches for every check, kept per thread and added up at the end, and every mismatch
// written out as it is found, with its input, so that a long run shows a fault at once.
namespace caliber::exhaustive {

// The texts a float is typed as, for the reading checks (float_texts.hpp).
enum class TextKind { shortest, exponent, midpoint, midpoint_up, midpoint_down };
inline constexpr int TEXT_KIND_COUNT = 5;

// The readers each text goes through. The filter's scan reads a short token alone and two of
// them at once, each through the scan the processor runs and, on x86-64, through the SSE2 scan
// as well (where the processor runs the AVX2 one, the SSE2 scan is still the one for processors
// without AVX2).
enum class Reader {
    in_place,
    block_edge,
    filter_token,
    argument,
    common_pass,
    filter_pair,
    filter_token_sse2,
    filter_pair_sse2
};
inline constexpr int READER_COUNT = 8;

inline constexpr int PRECISION_COUNT = 10;  // the command line's precisions, 0 to 9

// The filter's result lines, rounded a batch at a time (number/rounded_results.hpp): each
// conversion's, through the rounding the build runs (SSE2 on x86-64) and through the portable
// one.
enum class ResultLines { diameter, caliber, diameter_portable, caliber_portable };
inline constexpr int RESULT_LINES_COUNT = 4;

// Every check, numbered: the two conversions, the dialogue's two displays, the filter's result
// lines, the command line's display at each precision, and each text through each reader.
class CheckId {
  public:
    static constexpr int PRODUCT = 0;
    static constexpr int QUOTIENT = 1;
    static constexpr int DIAMETER_DISPLAY = 2;
    static constexpr int CALIBER_DISPLAY = 3;
    static constexpr int FIRST_RESULT_LINES = 4;
    static constexpr int FIRST_PRECISION = FIRST_RESULT_LINES + RESULT_LINES_COUNT;
    static constexpr int FIRST_READING = FIRST_PRECISION + PRECISION_COUNT;
    static constexpr int COUNT = FIRST_READING + TEXT_KIND_COUNT * READER_COUNT;

    static constexpr int result_lines(ResultLines lines) {
        return FIRST_RESULT_LINES + static_cast<int>(lines);
    }
    static constexpr int precision(int fraction_digits) {
        return FIRST_PRECISION + fraction_digits;
    }
    static constexpr int reading(TextKind text, Reader reader) {
        return FIRST_READING + static_cast<int>(text) * READER_COUNT + static_cast<int>(reader);
    }
};

// What a check is, in the report's words.
const char* check_name(int check);

// Mismatches from every thread reach standard output one whole line at a time.
class MismatchLog {
  public:
    void write(int check, std::uint32_t pattern, std::string_view input, std::string_view expected,
               std::string_view got);

  private:
    std::mutex mutex_;
};

class CheckTally {
  public:
    explicit CheckTally(MismatchLog& log) : log_(&log) {}

    // Counts one comparison of `check` for the float with bit pattern `pattern`, and reports it
    // where `got` differs from `expected`. `input` is what was read or shown, for the report.
    void compare(int check, std::uint32_t pattern, std::string_view input,
                 std::string_view expected, std::string_view got) {
        ++checked_[static_cast<std::size_t>(check)];
        if (expected != got) {
            ++mismatched_[static_cast<std::size_t>(check)];
            log_->write(check, pattern, input, expected, got);
        }
    }

    // The same for a value: equal bit patterns, or for a NaN, whose payload nothing shows, a
    // NaN of the same sign.
    void compare(int check, std::uint32_t pattern, std::string_view input, float expected,
                 float got) {
        if (same_value(expected, got)) {
            ++checked_[static_cast<std::size_t>(check)];
        } else {
            compare(check, pattern, input, describe(expected).text, describe(got).text);
        }
    }

    void add(const CheckTally& other);

    std::uint64_t checked(int check) const { return checked_[static_cast<std::size_t>(check)]; }
    std::uint64_t mismatched(int check) const {
        return mismatched_[static_cast<std::size_t>(check)];
    }
    std::uint64_t total_mismatched() const;

  private:
    struct Description {
        char text[48];
    };
    static bool same_value(float expected, float got);
    static Description describe(float value);

    MismatchLog* log_;
    std::array<std::uint64_t, CheckId::COUNT> checked_{};
    std::array<std::uint64_t, CheckId::COUNT> mismatched_{};
};

}  // namespace caliber::exhaustive
