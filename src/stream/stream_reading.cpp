/*
 * Tries each entry first on the bytes already buffered, and falls back to a reader that can cross
 * blocks. The first attempt consumes nothing until it succeeds, so the fallback starts from the
 * same byte.
 */
#include "stream/stream_reading.hpp"

#include "number/byte_classes.hpp"
#include "number/decimal_to_float.hpp"
#include "stream/in_place_parsing.hpp"

namespace caliber {

namespace {

// Leaves the stream at the first byte that is not white space.
void skip_white_space_across_blocks(InputStream& in) {
    in.consume_while(is_white_space);
}

}  // namespace

ReadOutcome read_choice(InputStream& in, std::int32_t& choice) {
    if (const char* const end = parse_choice_in_place(in.buffered(), choice)) {
        in.consume_to(end);
        return ReadOutcome::number;
    }
    skip_white_space_across_blocks(in);
    return read_choice_entry(in, choice);
}

ReadOutcome read_value(InputStream& in, float& value) {
    if (const char* const end = parse_value_in_place(in.buffered(), value)) {
        in.consume_to(end);
        return ReadOutcome::number;
    }
    DecimalEntry entry;
    const ReadOutcome outcome = read_decimal_entry(in, entry);
    // Evaluated only for a number; any other outcome goes back to the caller without a conversion.
    if (outcome == ReadOutcome::number) value = decimal_to_float(entry);
    return outcome;
}

ReadOutcome read_decimal_entry(InputStream& in, DecimalEntry& entry) {
    skip_white_space_across_blocks(in);
    return read_value_entry(in, entry);
}

void discard_rest_of_line(InputStream& in) {
    in.consume_while([](int c) { return c != '\n'; });
    // The run above also stops where the input ends, with no line feed to take. From "x7\n5", the
    // 5 is next.
    if (in.peek() == '\n') in.advance();
}

}  // namespace caliber
