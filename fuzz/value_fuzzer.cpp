// Reads one value entry from arbitrary bytes and aborts on any disagreement: between the
// in-place parser and the reader across blocks, between the program's evaluation, its exact
// path alone and the long division the tests keep as a reference, between whole and byte-by-byte
// input (where no entry is ever whole in the buffer), and (on x86-64 glibc) with strtold, rounded
// from its 64-bit significand to double and then by the range rules.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "number/decimal_exact_path.hpp"
#include "number/decimal_to_float.hpp"
#include "number/float_bits.hpp"
#include "reference/long_division_evaluation.hpp"
#include "reference/strtold_oracle.hpp"
#include "stream/in_place_parsing.hpp"
#include "stream/input_stream.hpp"
#include "stream/stream_reading.hpp"
#include "support/guarded_text.hpp"
#include "support/program_runs.hpp"
#include "support/string_streams.hpp"

namespace {

using caliber::DecimalEntry;
using caliber::ReadOutcome;

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    caliber::testing::StringSource source(input);
    caliber::InputStream in(source);
    DecimalEntry entry;
    const ReadOutcome outcome = caliber::read_decimal_entry(in, entry);
    std::string general_rest;
    for (int c = in.peek(); c != caliber::InputStream::END; in.advance(), c = in.peek()) {
        general_rest.push_back(static_cast<char>(c));
    }

    const auto whole = caliber::testing::read_value_from(input);
    const auto bytewise = caliber::testing::read_value_from(input, 1);
    check(whole.outcome == outcome && bytewise.outcome == outcome);
    check(whole.rest == general_rest && bytewise.rest == general_rest);
    if (outcome != ReadOutcome::number) return 0;

    // The entry as the reader saw it: the text rules applied, white space skipped, and the
    // rest left unread cut off.
    std::string text;
    for (const char c : input) {
        if (c == 0x1A) break;
        if (c != 0x0D) text.push_back(c);
    }
    text.erase(0, text.find_first_not_of("\t\n\v\f\r "));
    text.resize(text.size() - whole.rest.size());

    const float fast = caliber::decimal_to_float(entry);
    const float exact = caliber::exact_decimal_to_float(entry);
    const float long_division = caliber::reference::long_division_entry_to_float(text);
    check(std::bit_cast<std::uint32_t>(fast) == std::bit_cast<std::uint32_t>(exact));
    check(std::bit_cast<std::uint32_t>(long_division) == std::bit_cast<std::uint32_t>(exact));
    check(std::bit_cast<std::uint32_t>(whole.value) == std::bit_cast<std::uint32_t>(fast));
    check(std::bit_cast<std::uint32_t>(bytewise.value) == std::bit_cast<std::uint32_t>(fast));

    // In place, wherever the parser takes the entry: the same value and the same end. (The
    // parser sees bytes after the text rules, which input without CR and Ctrl+Z already is.)
    if (input.find_first_of("\r\x1A") == std::string::npos) {
        const caliber::testing::GuardedText guarded(input);
        float in_place = 0.0f;
        if (const char* end = caliber::parse_value_in_place(guarded.bytes(), in_place)) {
            check(std::bit_cast<std::uint32_t>(in_place) == std::bit_cast<std::uint32_t>(fast));
            check(std::string(end, guarded.bytes().end) == whole.rest);
        }
    }

#ifdef CALIBER_HAVE_STRTOLD_ORACLE
    if (entry.kind == DecimalEntry::Kind::finite) {
        check(std::bit_cast<std::uint32_t>(caliber::reference::strtold_oracle(text)) ==
              std::bit_cast<std::uint32_t>(fast));
    }
#endif
    return 0;
}
