// Compares the reading and evaluation of value entries with an independent oracle (strtold with
// a 64-bit significand, see strtold_oracle.hpp) on entries near every kind of rounding boundary
// and on random entries of every shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "reference/decimal_strings.hpp"
#include "reference/strtold_oracle.hpp"
#include "stream/in_place_parsing.hpp"
#include "support/guarded_text.hpp"
#include "support/program_runs.hpp"
#include "support/string_streams.hpp"

namespace caliber {
namespace {

#ifdef CALIBER_HAVE_STRTOLD_ORACLE

// Whether the in-place reader must take the entry when more input follows it: no exponent, no
// INF or NAN, and at most 19 digits from the first nonzero one on.
bool is_plain(const std::string& entry) {
    if (entry.find_first_of("eEIN") != std::string::npos) return false;
    std::string digits;
    for (const char c : entry) {
        if (c >= '0' && c <= '9' && (c != '0' || !digits.empty())) digits.push_back(c);
    }
    return digits.size() <= 19;
}

// Compares each entry's value with the oracle's as the program meets the entry: ended by a line
// feed, followed by a space and another entry, and last in the input; read by the program's
// readers, and parsed directly by the in-place parser, which must take every plain entry that
// more input follows.
struct Tally {
    long compared = 0;
    long mismatches = 0;
    long plain = 0;
    long plain_declined = 0;

    void fail(const std::string& entry, const std::string& rest, const char* how,
              std::uint32_t expected, std::uint32_t got) {
        if (++mismatches <= 10) {
            ADD_FAILURE() << entry << " followed by \"" << rest << "\", " << how << ": expected "
                          << std::hex << expected << ", got " << got;
        }
    }

    void check(const std::string& entry) {
        const std::uint32_t expected =
            std::bit_cast<std::uint32_t>(reference::strtold_oracle(entry));
        const bool plain_entry = is_plain(entry);
        const std::pair<std::string, std::string> contexts[] = {
            {entry + "\n", "\n"}, {entry + " 45\n", " 45\n"}, {entry, ""}};
        for (const auto& [text, rest] : contexts) {
            ++compared;
            const auto read = testing::read_value_from(text);
            const std::uint32_t got = std::bit_cast<std::uint32_t>(read.value);
            if (read.outcome != ReadOutcome::number || read.rest != rest || got != expected) {
                fail(entry, rest, "read", expected, got);
            }
            const testing::GuardedText guarded(text);
            float value = 0.0f;
            const char* const end = parse_value_in_place(guarded.bytes(), value);
            if (plain_entry && !rest.empty()) {
                ++plain;
                if (end == nullptr) ++plain_declined;
            }
            if (end != nullptr && (end != guarded.bytes().begin + entry.size() ||
                                   std::bit_cast<std::uint32_t>(value) != expected)) {
                fail(entry, rest, "parsed in place", expected, std::bit_cast<std::uint32_t>(value));
            }
        }
    }

    void expect_all_agreed() const {
        std::printf(
            "[ oracle   ] %ld readings compared, %ld mismatches; %ld plain entries "
            "followed by more input, %ld of them declined in place\n",
            compared, mismatches, plain, plain_declined);
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(plain_declined, 0) << "the in-place parser declined plain entries";
    }
};

// Exact decimal forms of long doubles, with enough fraction digits for every value in use.
constexpr int FRACTION_DIGITS = 330;

std::string fixed(long double x) {
    return reference::fixed_decimal(x, FRACTION_DIGITS);
}

// Points around which the program's triple rounding changes its result: every float and every
// midpoint between neighbouring floats (truncation and the zero rule make floats boundaries
// too), then the double midpoints beside each, then the 64-bit midpoints beside those, each
// exactly, and nudged up and down by far less than any rounding unit.
void check_around(Tally& tally, long double point) {
    const double p = static_cast<double>(point);
    const long double doubles[] = {
        point,
        (point + std::nextafter(p, INFINITY)) / 2,
        (point + std::nextafter(p, 0.0)) / 2,
    };
    for (const long double p53 : doubles) {
        const std::string centre = fixed(p53);
        const std::string candidates[] = {
            centre,
            reference::add_decimal(centre, fixed((std::nextafterl(p53, INFINITY) - p53) / 2)),
            reference::subtract_decimal(centre, fixed((p53 - std::nextafterl(p53, 0.0L)) / 2)),
        };
        for (const std::string& c : candidates) {
            tally.check(c);
            tally.check(c + "0000001");
            tally.check(reference::subtract_decimal(c, reference::unit_in_last_place(c)));
            tally.check(std::string(1, '-').append(c));
        }
    }
}

TEST(ValueOracle, NearEveryKindOfRoundingBoundary) {
    Tally tally;
    std::mt19937 random(20261213);
    std::vector<float> floats = {
        FLT_MAX,          0x1p127f, 0x1p-149f, 0x1p-126f,
        0x1.fffffcp-127f, 1.0f,     0x1p-148f, std::nextafter(FLT_MAX, 0.0f),
        11.43f,           0.127f};
    for (int i = 0; i < 3000; ++i) {
        // Uniform over the exponents, subnormals included.
        const auto exponent = static_cast<std::uint32_t>(random() % 255);
        floats.push_back(std::bit_cast<float>((exponent << 23) |
                                              static_cast<std::uint32_t>(random() & 0x7FFFFF)));
    }
    for (const float f : floats) {
        if (f == 0.0f) continue;
        const long double next = f == FLT_MAX ? 0x1p128L : std::nextafter(f, INFINITY);
        check_around(tally, f);
        check_around(tally, (static_cast<long double>(f) + next) / 2);
    }
    check_around(tally, 0x1p128L);
    check_around(tally, 0x1p-150L);
    tally.expect_all_agreed();
}

// An exact decimal form cut or padded with zeros to `length` significant digits, its
// point kept: integer digits past the cut become zeros.
std::string with_significant_digits(std::string number, std::size_t length) {
    const std::size_t point_at = number.find('.');
    std::size_t seen = 0;
    std::size_t i = number.find_first_not_of("0.");
    for (; i < number.size() && seen < length; ++i) seen += number[i] != '.' ? 1 : 0;
    if (i <= point_at) {
        std::fill(number.begin() + static_cast<std::ptrdiff_t>(i),
                  number.begin() + static_cast<std::ptrdiff_t>(point_at), '0');
        number[point_at + 1] = '0';
        i = point_at + 2;
    }
    number.resize(i);
    if (seen < length) number.append(length - seen, '0');
    return number;
}

// Long entries a hair from a threshold, whose digits the exact comparison folds in pieces:
// every length around the pieces' edges (19 leading digits, then eight and sixteen at a time),
// and around the kept digits' cap, each with a zero tail, moved one unit in its last place
// either way, and with one nonzero digit right after it; read whole, and cut across blocks.
TEST(ValueOracle, LongEntriesAtTheEdgesOfTheirFoldedPieces) {
    Tally tally;
    std::mt19937 random(20261214);
    std::vector<std::size_t> lengths = {300, 301};
    for (std::size_t length = 17; length <= 210; length += 8) {
        lengths.insert(lengths.end(), {length - 1, length, length + 1});
    }
    long compared_in_pieces = 0;
    long mismatched_in_pieces = 0;
    for (int i = 0; i < 120; ++i) {
        const auto exponent = static_cast<std::uint32_t>(random() % 255);
        const float f = std::bit_cast<float>((exponent << 23) |
                                             static_cast<std::uint32_t>(random() & 0x7FFFFF));
        const long double next = f == FLT_MAX ? 0x1p128L : std::nextafter(f, INFINITY);
        const long double midpoint = (static_cast<long double>(f) + next) / 2;
        const double m = static_cast<double>(midpoint);
        const long double half_unit = (std::nextafter(m, INFINITY) - m) / 2.0L;
        // The float midpoint, the double midpoints beside it, and the 64-bit midpoints beside
        // those, which are the thresholds themselves.
        std::vector<std::string> points = {fixed(midpoint)};
        for (const long double d : {midpoint + half_unit, midpoint - half_unit}) {
            const long double quarter = (std::nextafterl(d, INFINITY) - d) / 2;
            points.insert(points.end(), {fixed(d), reference::add_decimal(fixed(d), fixed(quarter)),
                                         reference::subtract_decimal(fixed(d), fixed(quarter))});
        }
        for (const std::string& point : points) {
            for (const std::size_t length : lengths) {
                const std::string centre = with_significant_digits(point, length);
                const std::string unit = reference::unit_in_last_place(centre);
                const std::string entries[] = {
                    centre,
                    reference::add_decimal(centre, unit),
                    reference::subtract_decimal(centre, unit),
                    centre + "1",
                };
                for (const std::string& entry : entries) {
                    tally.check(entry);
                    const std::uint32_t expected =
                        std::bit_cast<std::uint32_t>(reference::strtold_oracle(entry));
                    for (const std::size_t chunk : {std::size_t{7}, std::size_t{64}, length / 2}) {
                        const auto read = testing::read_value_from(entry + "\n", chunk);
                        ++compared_in_pieces;
                        if (read.outcome != ReadOutcome::number ||
                            std::bit_cast<std::uint32_t>(read.value) != expected) {
                            if (++mismatched_in_pieces <= 10) {
                                ADD_FAILURE() << entry << " in pieces of " << chunk;
                            }
                        }
                    }
                }
            }
        }
    }
    tally.expect_all_agreed();
    std::printf("[ oracle   ] %ld readings in pieces compared, %ld mismatches\n",
                compared_in_pieces, mismatched_in_pieces);
    EXPECT_EQ(mismatched_in_pieces, 0);
}

std::string random_digits(std::mt19937& random, int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) digits.push_back(static_cast<char>('0' + random() % 10));
    return digits;
}

TEST(ValueOracle, RandomEntriesOfEveryShape) {
    Tally tally;
    std::mt19937 random(424242);
    for (int i = 0; i < 600000; ++i) {
        std::string entry;
        if (random() % 4 == 0) entry.push_back(random() % 2 ? '-' : '+');
        const int shape = static_cast<int>(random() % 10);
        int length = 1 + static_cast<int>(random() % 20);
        if (shape == 0) length = 20 + static_cast<int>(random() % 400);
        std::string digits = random_digits(random, length);
        if (shape == 1) {  // ordinary: integers and three fraction digits
            entry += std::to_string(random() % 1000 + 1);
            if (random() % 2) entry.append(1, '.').append(random_digits(random, 3));
            tally.check(entry);
            continue;
        }
        const std::size_t point = random() % (digits.size() + 1);
        if (random() % 3 != 0) digits.insert(point, 1, '.');
        entry += digits;
        if (random() % 2) {
            entry += random() % 2 ? "e" : "E";
            const int range = shape == 2 ? 400 : 60;
            entry += std::to_string(
                static_cast<int>(random() % static_cast<unsigned>(2 * range + 1)) - range);
        }
        tally.check(entry);
    }
    tally.expect_all_agreed();
    EXPECT_GT(tally.plain, tally.compared / 4)
        << "too few plain entries to prove the in-place reader";
}

#else

TEST(ValueOracle, NeedsX86LongDouble) {
    GTEST_SKIP() << "strtold has no 64-bit significand here";
}

#endif

}  // namespace
}  // namespace caliber
