// Compares the reading and evaluation of value entries with an independent oracle (strtold with
// a 64-bit significand, see strtold_oracle.hpp) on entries near every kind of rounding boundary
// and on random entries of every shape.
#include <gtest/gtest.h>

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

#include "reading_path_counts.hpp"
#include "strtold_oracle.hpp"
#include "test_support.hpp"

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
// feed, followed by a space and another entry, and last in the input.
struct Tally {
    long compared = 0;
    long mismatches = 0;
    long plain = 0;
    long plain_read_in_place = 0;

    void check(const std::string& entry) {
        const std::uint32_t expected = std::bit_cast<std::uint32_t>(testing::strtold_oracle(entry));
        const bool plain_entry = is_plain(entry);
        const std::pair<std::string, std::string> contexts[] = {
            {entry + "\n", "\n"}, {entry + " 45\n", " 45\n"}, {entry, ""}};
        for (const auto& [text, rest] : contexts) {
            ++compared;
            const ReadingPathCounts before = reading_path_counts;
            const auto read = testing::read_value_from(text);
            const bool in_place = reading_path_counts.in_place != before.in_place;
            if (plain_entry && !rest.empty()) {
                ++plain;
                plain_read_in_place += in_place ? 1 : 0;
            }
            const std::uint32_t got = std::bit_cast<std::uint32_t>(read.value);
            if (read.outcome != ReadOutcome::number || read.rest != rest || got != expected) {
                if (++mismatches <= 10) {
                    ADD_FAILURE() << entry << " followed by \"" << rest << "\": expected "
                                  << std::hex << expected << ", got " << got << " and \""
                                  << read.rest << "\" unread";
                }
            }
        }
    }
    ~Tally() {
        std::printf(
            "[ oracle   ] %ld readings compared, %ld mismatches; %ld of %ld plain entries "
            "followed by more input read in place\n",
            compared, mismatches, plain_read_in_place, plain);
        EXPECT_EQ(plain_read_in_place, plain) << "the in-place reader declined plain entries";
    }
};

// Decimal arithmetic on fixed-point strings with the same number of fraction digits, enough to
// write the exact midpoints that long double cannot hold.
constexpr int FRACTION_DIGITS = 330;

std::string fixed(long double x) {
    std::vector<char> buffer(FRACTION_DIGITS + 64);
    std::snprintf(buffer.data(), buffer.size(), "%.*Lf", FRACTION_DIGITS, x);
    return buffer.data();
}

void align(std::string& a, std::string& b) {
    const std::size_t ia = a.find('.');
    const std::size_t ib = b.find('.');
    if (ia < ib) a.insert(0, ib - ia, '0');
    if (ib < ia) b.insert(0, ia - ib, '0');
}

std::string add(std::string a, std::string b) {
    align(a, b);
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] == '.') continue;
        const int sum = (a[i] - '0') + (b[i] - '0') + carry;
        a[i] = static_cast<char>('0' + sum % 10);
        carry = sum / 10;
    }
    if (carry) a.insert(0, 1, '1');
    return a;
}

std::string subtract(std::string a, std::string b) {  // a >= b
    align(a, b);
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] == '.') continue;
        int difference = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = difference < 0;
        if (borrow) difference += 10;
        a[i] = static_cast<char>('0' + difference);
    }
    return a;
}

std::string one_unit_in_last_place() {
    std::string unit(FRACTION_DIGITS + 2, '0');
    unit[1] = '.';
    unit.back() = '1';
    return unit;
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
            add(centre, fixed((std::nextafterl(p53, INFINITY) - p53) / 2)),
            subtract(centre, fixed((p53 - std::nextafterl(p53, 0.0L)) / 2)),
        };
        for (const std::string& c : candidates) {
            tally.check(c);
            tally.check(c + "0000001");
            tally.check(subtract(c, one_unit_in_last_place()));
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
    EXPECT_EQ(tally.mismatches, 0);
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
            entry += std::to_string(static_cast<int>(random() % (2 * range + 1)) - range);
        }
        tally.check(entry);
    }
    EXPECT_EQ(tally.mismatches, 0);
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
