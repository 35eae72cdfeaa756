#pragma once

#include <cstddef>
#include <string_view>

// What a Windows console hands over is UTF-16 text, encoded with the console's own code page
// only if the program asks for bytes. Encoding it here to code page 932 instead, with no
// best-fit mapping, makes the same keys give the same bytes on every console: a full-width １
// stays a full-width character and never turns into the digit 1.
namespace caliber {

// Encodes one character (one UTF-16 unit, or a surrogate pair) as code page 932 bytes into
// `out`, which has room for two. Returns the number of bytes, or 0 where code page 932 has no
// such character. It must not map a character to a look-alike.
using Cp932CharacterEncoder = std::size_t (*)(const char16_t* units, std::size_t count, char* out);

// Stands for a character that code page 932 cannot hold: neither a digit nor white space, so
// it can never be taken for part of an entry or for a separator.
inline constexpr char UNMAPPABLE_CHARACTER_BYTE = '?';

// The character that Ctrl+Z types; the input ends there for good.
inline constexpr char16_t END_OF_INPUT_CHARACTER = 0x1A;

struct ConsoleTextEncoded {
    std::size_t units_used;     // a high surrogate at the very end is left for the next piece
    std::size_t bytes_written;  // never more than twice the units used
    bool input_ended;           // END_OF_INPUT_CHARACTER was met; nothing after it was used
};

// Encodes `text` into `out`, which must have room for two bytes per unit of `text`.
ConsoleTextEncoded encode_console_text(std::u16string_view text, char* out,
                                       Cp932CharacterEncoder encode);

}  // namespace caliber
