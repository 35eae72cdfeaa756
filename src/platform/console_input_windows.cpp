/*
 * Walks the text a character at a time, passing one or two units to the encoder, and stops early
 * at the end-of-input character or at a pair whose second half has not come yet.
 */
#include "platform/console_input_windows.hpp"

namespace caliber {

namespace {

bool is_high_surrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low_surrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

ConsoleTextEncoded encode_console_text(std::u16string_view text, char* out,
                                       Cp932CharacterEncoder encode) {
    ConsoleTextEncoded result{0, 0, false};
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == END_OF_INPUT_CHARACTER) {
            result.input_ended = true;
            break;
        }
        std::size_t count = 1;
        if (is_high_surrogate(text[i])) {
            // The console may hand over the two halves of a pair in two reads.
            if (i + 1 == text.size()) break;
            if (is_low_surrogate(text[i + 1])) count = 2;
        }
        const std::size_t bytes = encode(text.data() + i, count, out + result.bytes_written);
        // The encoder gave no bytes, so the substitute is counted here and the next line adds 0.
        if (bytes == 0) out[result.bytes_written++] = UNMAPPABLE_CHARACTER_BYTE;
        result.bytes_written += bytes;
        i += count;
    }
    // The unit that stopped the loop is not counted: "A" and then a final 0xD842 give 1.
    result.units_used = i;
    return result;
}

}  // namespace caliber
