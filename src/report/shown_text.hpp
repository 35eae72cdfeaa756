#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "texts/outside_text.hpp"

// How a message shows text that came from outside: as text, in the character set of the
// program's texts, where it is valid text in its own; with nothing in it that could move a
// terminal's cursor, change its state or reorder what it shows.
namespace caliber {

struct ShownText {
    std::string text;
    // Whether it holds a full-width digit, sign or point, which a value cannot.
    bool has_full_width_number = false;
};

// The whole characters that lie within the first `max_bytes` of `bytes`, read by `reader`, then
// "..." where `bytes` goes on. Escaped, as \xHH for each byte: an invalid byte, the C0 controls
// and DEL. Escaped by code point (append_unheld_character's form): the C1 controls (U+0080 to
// U+009F), the bidirectional controls (U+202A to U+202E, U+2066 to U+2069), and a character the
// texts' set cannot hold.
ShownText shown_text(std::string_view bytes, const OutsideText& reader, std::size_t max_bytes);

// A valid character that the set it is written in cannot hold, escaped as a message shows it:
// \uHHHH, and past U+FFFF \UHHHHHHHH, whose fixed eight digits no hex digit after it can be
// read into; or \xHH for each of its bytes where its reader knows it only as valid
// (OutsideCharacter::UNMAPPED). The one rule for it: shown_text follows it for text from
// outside, and a platform that finds such a character only as its output streams out (through
// a converter to a set chosen at run time) calls it there.
void append_unheld_character(const OutsideCharacter& character, std::string_view bytes,
                             std::string& out);

}  // namespace caliber
