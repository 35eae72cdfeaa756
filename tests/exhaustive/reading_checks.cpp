#include "exhaustive/reading_checks.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

#include "exhaustive/float_texts.hpp"
#include "reference/long_division_evaluation.hpp"
#include "reference/strtold_oracle.hpp"
#include "stream/argument_value.hpp"
#include "stream/in_place_parsing.hpp"
#include "stream/input_stream.hpp"
#include "stream/ordinary_pass.hpp"
#include "stream/stream_reading.hpp"
#include "stream/value_tokens.hpp"
#include "support/guarded_text.hpp"
#include "support/string_streams.hpp"

namespace caliber::exhaustive {

namespace {

// The longest filter token that the short-token path takes: eight bytes after the sign.
constexpr std::size_t SHORT_TOKEN = 8;

// One entry as it stands in the input: the sign, the text and a line feed (and a terminator for
// the oracle).
struct Line {
    char bytes[1 + FloatTexts::CAPACITY + 2];
    std::size_t entry_length;  // without the line feed

    Line(bool negative, std::string_view text) {
        char* p = bytes;
        if (negative) *p++ = '-';
        std::memcpy(p, text.data(), text.size());
        p += text.size();
        entry_length = static_cast<std::size_t>(p - bytes);
        *p++ = '\n';
        *p = '\0';
    }
    std::string_view entry() const { return {bytes, entry_length}; }
    std::string_view with_line_feed() const { return {bytes, entry_length + 1}; }
};

// The 64 -> 53 -> 24-bit chain: glibc's strtold on x86-64, where long double has a 64-bit
// significand (it stops at the line feed); elsewhere the long division of the reference
// library, far slower, which takes the entry alone.
float expected_value(const Line& line) {
#ifdef CALIBER_HAVE_STRTOLD_ORACLE
    return reference::strtold_oracle(line.bytes);
#else
    return reference::long_division_entry_to_float(line.entry());
#endif
}

class ReadingChecks {
  public:
    ReadingChecks(std::uint32_t pattern, CheckTally& tally) : pattern_(pattern), tally_(tally) {}

    void check(TextKind kind, std::string_view text) {
        const Line line(std::signbit(std::bit_cast<float>(pattern_)), text);
        const std::string_view entry = line.entry();
        const float expected = expected_value(line);

        // Whole in the first block, so read in place.
        compare(CheckId::reading(kind, Reader::in_place), entry, expected,
                read_from_blocks(line.with_line_feed(), line.with_line_feed().size()));
        // Cut by the end of a block somewhere after its first byte (where varies with the
        // pattern): the in-place parser meets the end and the reader across blocks takes over.
        const std::size_t cut = 1 + pattern_ % entry.size();
        compare(CheckId::reading(kind, Reader::block_edge), entry, expected,
                read_from_blocks(line.with_line_feed(), cut));
        if (entry.size() - (entry.front() == '-' ? 1 : 0) <= SHORT_TOKEN) {
            check_filter_scan(kind, line, expected, parse_value_tokens_in_place,
                              Reader::filter_token, Reader::filter_pair);
#if defined(__SSE2__)
            check_filter_scan(kind, line, expected, parse_value_tokens_sse2,
                              Reader::filter_token_sse2, Reader::filter_pair_sse2);
#endif
        }
        if (kind == TextKind::shortest || kind == TextKind::exponent) {
            Read argument;
            argument.whole = is_whole_value(entry, argument.value);
            compare(CheckId::reading(kind, Reader::argument), entry, expected, argument);
            compare(CheckId::reading(kind, Reader::common_pass), entry, expected,
                    read_as_common_pass(line.with_line_feed()));
        }
    }

  private:
    struct Read {
        bool whole = false;  // one value, and all of the entry
        float value = 0.0f;
    };

    // Through the dialogue's reader, from a source that hands out `chunk` bytes at a time.
    static Read read_from_blocks(std::string_view input, std::size_t chunk) {
        testing::StringSource source(input, chunk);
        InputStream in(source);
        Read read;
        read.whole = read_value(in, read.value) == ReadOutcome::number && in.peek() == '\n';
        return read;
    }

    // As the filter's input through `scan`: the entry as the one token, and as both of two
    // tokens, which the scan reads at once where it can (an entry with a sign it reads alone).
    using FilterScan = void (*)(GuardedBytes, ValueTokens&);
    void check_filter_scan(TextKind kind, const Line& line, float expected, FilterScan scan,
                           Reader alone, Reader two_at_once) {
        const std::string_view input = line.with_line_feed();
        compare(CheckId::reading(kind, alone), line.entry(), expected,
                read_as_filter_tokens<1>(scan, input)[0]);
        char twice[2 * sizeof(Line::bytes)];
        std::memcpy(twice, input.data(), input.size());
        std::memcpy(twice + input.size(), input.data(), input.size());
        for (const Read& read :
             read_as_filter_tokens<2>(scan, std::string_view(twice, 2 * input.size()))) {
            compare(CheckId::reading(kind, two_at_once), line.entry(), expected, read);
        }
    }

    // Each of the `Count` tokens that make up the whole input.
    template <std::size_t Count>
    static std::array<Read, Count> read_as_filter_tokens(FilterScan scan, std::string_view input) {
        const testing::GuardedText guarded(input);
        ValueTokens tokens;
        scan(guarded.bytes(), tokens);
        std::array<Read, Count> reads;
        const bool whole =
            tokens.count == static_cast<int>(Count) && tokens.end == guarded.bytes().end;
        for (std::size_t i = 0; i < Count; ++i) reads[i] = {whole, whole ? tokens.values[i] : 0.0f};
        return reads;
    }

    // As the value of the dialogue's common pass, choice 1 before it, in place: by the quick
    // reader where it takes the pass, else by the grammar's reader of the pass, as the dialogue
    // tries them.
    static Read read_as_common_pass(std::string_view input) {
        char text[2 + sizeof(Line::bytes)] = {'1', ' '};
        std::memcpy(text + 2, input.data(), input.size());
        const testing::GuardedText guarded(std::string_view(text, 2 + input.size()));
        constexpr OneDigitChoices CHOICE_1{0b10};
        OrdinaryPass pass{};
        Read read;
        read.whole = (read_ordinary_pass_quickly(guarded.bytes().begin, CHOICE_1, pass) ||
                      parse_ordinary_pass_in_place(guarded.bytes(), CHOICE_1, pass)) &&
                     pass.choice == 1 && *pass.end == '\n';
        read.value = pass.value;
        return read;
    }

    void compare(int check, std::string_view entry, float expected, const Read& read) {
        if (read.whole) {
            tally_.compare(check, pattern_, entry, expected, read.value);
        } else {
            tally_.compare(check, pattern_, entry, "the whole entry read as a value",
                           "no value, or one that ends elsewhere");
        }
    }

    std::uint32_t pattern_;
    CheckTally& tally_;
};

}  // namespace

void check_readings(std::uint32_t pattern, CheckTally& tally) {
    const float value = std::bit_cast<float>(pattern);
    const FloatTexts texts(std::fabs(value));
    ReadingChecks checks(pattern, tally);
    for (int kind = 0; kind < TEXT_KIND_COUNT; ++kind) {
        checks.check(static_cast<TextKind>(kind), texts.text(static_cast<TextKind>(kind)));
    }
}

const char* reading_oracle_name() {
#ifdef CALIBER_HAVE_STRTOLD_ORACLE
    return "strtold with a 64-bit significand, then double, then float";
#else
    return "the reference long division (no 64-bit long double here)";
#endif
}

}  // namespace caliber::exhaustive
