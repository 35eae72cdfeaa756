#include "report/shown_text.hpp"

namespace caliber {

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

void append_byte_escape(unsigned char byte, std::string& out) {
    out.append({'\\', 'x', HEX_DIGITS[byte >> 4], HEX_DIGITS[byte & 0xF]});
}

// Characters a terminal may act on rather than show, or that reorder the text around them.
constexpr bool is_control(char32_t code_point) {
    return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F) ||
           (code_point >= 0x202A && code_point <= 0x202E) ||
           (code_point >= 0x2066 && code_point <= 0x2069);
}

// The full-width digits, plus and minus signs and full stop, and the minus sign.
constexpr bool is_full_width_number(char32_t code_point) {
    return (code_point >= 0xFF10 && code_point <= 0xFF19) || code_point == 0xFF0B ||
           code_point == 0xFF0D || code_point == 0x2212 || code_point == 0xFF0E;
}

void append_code_point_escape(char32_t code_point, std::string& out) {
    const bool beyond_bmp = code_point > 0xFFFF;
    out.append(beyond_bmp ? "\\U" : "\\u");
    const int digits = beyond_bmp ? 8 : 4;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out.push_back(HEX_DIGITS[(code_point >> shift) & 0xF]);
    }
}

}  // namespace

void append_unheld_character(const OutsideCharacter& character, std::string_view bytes,
                             std::string& out) {
    if (character.code_point != OutsideCharacter::UNMAPPED) {
        append_code_point_escape(character.code_point, out);
        return;
    }
    for (const char byte : bytes) append_byte_escape(static_cast<unsigned char>(byte), out);
}

ShownText shown_text(std::string_view bytes, const OutsideText& reader, std::size_t max_bytes) {
    ShownText shown;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const OutsideCharacter character = reader.read(bytes.substr(at));
        if (at + character.size > max_bytes) break;
        const std::string_view character_bytes = bytes.substr(at, character.size);
        if (!character.valid) {
            append_byte_escape(static_cast<unsigned char>(bytes[at]), shown.text);
        } else if (character.code_point < 0x80 && is_control(character.code_point)) {
            append_byte_escape(static_cast<unsigned char>(character.code_point), shown.text);
        } else if (is_control(character.code_point)) {
            append_code_point_escape(character.code_point, shown.text);
        } else if (!reader.append(character, character_bytes, shown.text)) {
            append_unheld_character(character, character_bytes, shown.text);
        }
        shown.has_full_width_number |=
            character.valid && is_full_width_number(character.code_point);
        at += character.size;
    }
    if (at < bytes.size()) shown.text.append("...");
    return shown;
}

}  // namespace caliber
