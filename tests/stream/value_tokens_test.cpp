// The filter's scan, through each block classifier, against the grammar's own reading of each
// token (is_whole_value, which reads through the stream's readers, not in place): the same
// values, bit for bit, the same place to stop and the same line feeds, on token streams laid
// out around the 64-byte block edges, and on a randomized stream with a fixed seed.
#include "stream/value_tokens.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "number/byte_classes.hpp"
#include "stream/argument_value.hpp"
#include "stream/byte_block_masks.hpp"
#include "support/guarded_text.hpp"

namespace caliber {
namespace {

// What a scan found, with its end as an offset into the text.
struct Scan {
    std::vector<std::uint32_t> value_bits;
    std::size_t end;
    std::uint64_t line_feeds;

    bool operator==(const Scan&) const = default;
};

using ScanFunction = void (*)(GuardedBytes, ValueTokens&);

Scan scan_with(ScanFunction scan, const testing::GuardedText& text) {
    ValueTokens tokens{};
    scan(text.bytes(), tokens);
    Scan found{{}, static_cast<std::size_t>(tokens.end - text.bytes().begin), tokens.line_feeds};
    for (int i = 0; i < tokens.count; ++i) {
        found.value_bits.push_back(std::bit_cast<std::uint32_t>(tokens.values[i]));
    }
    return found;
}

// The scan as the grammar defines it: each token, up to the white space after it, read whole by
// is_whole_value; it stops before the first that is no value or that the text's end cuts off
// (the end may fall inside it), or after CAPACITY tokens, just after the last.
Scan expected_scan(const std::string& text) {
    Scan expected{{}, 0, 0};
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && is_white_space(static_cast<unsigned char>(text[at]))) ++at;
        std::size_t end = at;
        while (end < text.size() && !is_white_space(static_cast<unsigned char>(text[end]))) ++end;
        float value = 0.0f;
        if (end == text.size() ||
            !is_whole_value(std::string_view(text).substr(at, end - at), value)) {
            break;
        }
        expected.value_bits.push_back(std::bit_cast<std::uint32_t>(value));
        at = end;
        if (expected.value_bits.size() == ValueTokens::CAPACITY) break;
    }
    expected.end = at;
    for (std::size_t i = 0; i < at; ++i) expected.line_feeds += text[i] == '\n' ? 1 : 0;
    return expected;
}

struct Path {
    const char* name;
    ScanFunction scan;
};
const std::vector<Path>& paths() {
    static const std::vector<Path> all = [] {
        std::vector<Path> found = {{"portable", parse_value_tokens_portable}};
#if defined(__SSE2__)
        found.push_back({"sse2", parse_value_tokens_sse2});
#endif
#if defined(CALIBER_VALUE_TOKENS_AVX2)
        if (processor_runs_avx2_scan()) found.push_back({"avx2", parse_value_tokens_avx2});
#endif
        found.push_back({"product", parse_value_tokens_in_place});
        return found;
    }();
    return all;
}

// Every path on `text`, with digits and then white space in the stale bytes after the guard.
void expect_every_path_reads_as_the_grammar(const std::string& text) {
    const Scan expected = expected_scan(text);
    for (const char stale : {'9', ' ', '\n'}) {
        const testing::GuardedText guarded(text, stale);
        for (const Path& path : paths()) {
            EXPECT_EQ(scan_with(path.scan, guarded), expected)
                << path.name << ", stale '" << stale << "': \"" << text << '"';
        }
    }
}

// Pieces joined by appending (GCC 12 warns falsely on some chains of operator+).
std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) text += piece;
    return text;
}

std::string digits(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('1' + i % 9);
    return text;
}

TEST(ValueTokens, EveryPathReadsTokenStreamsAsTheGrammar) {
    const std::string long_value =
        joined({"1.", digits(80)});  // longer than a block, for the grammar
    const std::string streams[] = {
        "",
        " \n\t ",
        "45 -1.5\n100 ",
        "45 -1.5\n100",  // the last token may go on in the next block
        "+1 -2 +.5 -5. 0.0000001 12345678 1234567.8 ",
        "123456789 1.23456789 12345678.9 ",  // too long for the short reader
        "1\r\n2\r\n\t3\v4\f5 ",
        "1e5 -2E-3 +INF -nan inf ",
        "1 . 2 ",   // a point alone is no value
        "1 +- 2 ",  // nor a sign alone
        "1 2x 3 ",  // nor a value with more after it
        "1 \x01"
        "2 ",  // a control byte is no white space
        "1 \xA0"
        "2 ",  // nor is a byte above 0x7F
        "1 1..2 ",
        "1. .5 12.5 .25 5. 1234567. .1234567 12.34.5 .. 1.2. 3 .. 12 ",  // points read in pairs
        joined({long_value, " 2 "}),
        joined({long_value, "x 2 "}),
        joined({"7 ", long_value}),                     // cut off by the end
        joined({"0.", std::string(300, '0'), "1 3 "}),  // several blocks long
    };
    for (const std::string& stream : streams) {
        // Each stream from every place in a block, so that its tokens and runs of white space meet
        // the block edges everywhere.
        for (std::size_t lead = 0; lead <= 64; ++lead) {
            expect_every_path_reads_as_the_grammar(joined({std::string(lead, ' '), stream}));
            expect_every_path_reads_as_the_grammar(joined({std::string(lead, '\n'), stream}));
        }
    }
}

// Tokens that reach the guard from every distance, and white space that fills whole blocks.
TEST(ValueTokens, EveryPathStopsAtTheGuardAndCrossesBlocksOfWhiteSpace) {
    for (std::size_t length = 1; length <= 70; ++length) {
        const std::string token = digits(length);
        for (std::size_t gap = 0; gap <= 130; gap += 13) {
            expect_every_path_reads_as_the_grammar(
                joined({"1", std::string(gap, '\n'), " ", token}));
            expect_every_path_reads_as_the_grammar(
                joined({"1", std::string(gap, ' '), " ", token, "\n"}));
        }
    }
}

// More tokens than one call takes: it stops after the last, and the next call goes on there.
TEST(ValueTokens, EveryPathStopsAtCapacityAndGoesOn) {
    std::string text;
    for (int i = 0; i < ValueTokens::CAPACITY + 10; ++i)
        text += std::to_string(i) + (i % 3 == 0 ? "\n" : " ");
    expect_every_path_reads_as_the_grammar(text);
    for (const Path& path : paths()) {
        const testing::GuardedText guarded(text);
        ValueTokens tokens{};
        path.scan(guarded.bytes(), tokens);
        ASSERT_EQ(tokens.count, ValueTokens::CAPACITY) << path.name;
        ValueTokens rest{};
        path.scan({tokens.end, guarded.bytes().end}, rest);
        EXPECT_EQ(rest.count, 10) << path.name;
        EXPECT_EQ(rest.values[0], static_cast<float>(ValueTokens::CAPACITY)) << path.name;
        EXPECT_EQ(rest.end, guarded.bytes().end) << path.name;
        EXPECT_EQ(tokens.line_feeds + rest.line_feeds, (ValueTokens::CAPACITY + 10 + 2) / 3u)
            << path.name;
    }
}

// Random streams of the pieces that tokens and white space are made of, with a fixed seed.
TEST(ValueTokens, EveryPathReadsRandomStreamsAsTheGrammar) {
    const char* const pieces[] = {"0",  "1",  "7",    "9",  "12",   "345",  ".",
                                  "+",  "-",  "e",    "E5", "x",    "\xA0", " ",
                                  "\n", "\t", "\r\n", "  ", "\n\n", "\x01"};
    std::mt19937 random(20261214);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<std::size_t> size(0, 400);
    for (int stream = 0; stream < 3000; ++stream) {
        std::string text;
        // Mostly short plain values between white space, so that the scan gets far.
        const std::size_t target = size(random);
        while (text.size() < target) {
            if (random() % 4 != 0) {
                text += std::to_string(random() % 100000);
                if (random() % 2 == 0) {
                    text += '.';
                    text += std::to_string(random() % 1000);
                }
                text += random() % 5 == 0 ? "\n" : " ";
            } else {
                text += pieces[piece(random)];
            }
        }
        expect_every_path_reads_as_the_grammar(text);
    }
}

// Every byte value at every place of a block, in a stream of short tokens: each path reads it
// as the grammar does. This is how the tests reach the AVX2 classifier, which only its own scan
// is compiled to call.
TEST(ValueTokens, EveryPathReadsEveryByteAtEveryPlace) {
    const std::string stream =
        "12 3.5 45\n6 7.25 89 .5 1 23. 4\t56 7 8.9 10 11 12 1.5\n3 45 6 7.8 9 10 ";
    ASSERT_GT(stream.size(), BLOCK_LOAD_SIZE);
    for (int byte = 0; byte < 256; ++byte) {
        for (std::size_t at = 0; at < BLOCK_LOAD_SIZE; ++at) {
            std::string text = stream;
            text[at] = static_cast<char>(byte);
            expect_every_path_reads_as_the_grammar(text);
        }
    }
}

// The two classifiers agree on every byte value at every place in a block.
TEST(ValueTokens, ClassifiersAgreeOnEveryByte) {
    for (int byte = 0; byte < 256; ++byte) {
        for (std::size_t at = 0; at < BLOCK_LOAD_SIZE; ++at) {
            std::string block(BLOCK_LOAD_SIZE, 'a');
            block[at] = static_cast<char>(byte);
            const ByteBlockMasks portable = classify_byte_block_portable(block.data());
            const std::uint64_t bit = std::uint64_t{1} << at;
            EXPECT_EQ((portable.white_space & bit) != 0, is_white_space(byte)) << byte;
            EXPECT_EQ((portable.line_feeds & bit) != 0, byte == '\n') << byte;
            EXPECT_EQ(portable.white_space & ~bit, 0u) << byte;
            EXPECT_EQ(portable.line_feeds & ~bit, 0u) << byte;
#if defined(__SSE2__)
            const ByteBlockMasks sse2 = classify_byte_block_sse2(block.data());
            EXPECT_EQ(sse2.white_space, portable.white_space) << byte;
            EXPECT_EQ(sse2.line_feeds, portable.line_feeds) << byte;
#endif
        }
    }
}

}  // namespace
}  // namespace caliber
