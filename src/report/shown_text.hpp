#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "texts/typed_text.hpp"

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
// and DEL. Escaped by code point (append_code_point_escape): the C1 controls (U+0080 to
// U+009F), the bidirectional controls (U+202A to U+202E, U+2066 to U+2069), and a character the
// texts' set cannot hold.
ShownText shown_text(std::string_view bytes, const TypedText& reader, std::size_t max_bytes);

// A character's escape as a message shows it, appended to `out`: \uHHHH, and past U+FFFF
// \UHHHHHHHH, whose fixed eight digits no hex digit after it can be read into.
void append_code_point_escape(char32_t code_point, std::string& out);

}  // namespace caliber
