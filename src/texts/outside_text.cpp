#include "texts/outside_text.hpp"

namespace caliber {

namespace {

constexpr bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The pairs that code page 932 assigns (the user-defined F040 to F9FC included), as ranges of
// lead << 8 | trail; a range may run over the trail bytes no pair has (below 0x40, 0x7F, above
// 0xFC), which the reader refuses before it looks here. Microsoft's table, as glibc's CP932 and
// Windows read it; a test checks every pair against iconv.
struct PairRange {
    unsigned first;
    unsigned last;
};
constexpr PairRange ASSIGNED_PAIRS[] = {
    {0x8140, 0x81AC}, {0x81B8, 0x81BF}, {0x81C8, 0x81CE}, {0x81DA, 0x81E8}, {0x81F0, 0x81F7},
    {0x81FC, 0x81FC}, {0x824F, 0x8258}, {0x8260, 0x8279}, {0x8281, 0x829A}, {0x829F, 0x82F1},
    {0x8340, 0x8396}, {0x839F, 0x83B6}, {0x83BF, 0x83D6}, {0x8440, 0x8460}, {0x8470, 0x8491},
    {0x849F, 0x84BE}, {0x8740, 0x875D}, {0x875F, 0x8775}, {0x877E, 0x879C}, {0x889F, 0x9872},
    {0x989F, 0x9FFC}, {0xE040, 0xEAA4}, {0xED40, 0xEEEC}, {0xEEEF, 0xEEFC}, {0xF040, 0xFC4B},
};

constexpr bool is_assigned_pair(unsigned pair) {
    for (const PairRange& range : ASSIGNED_PAIRS) {
        if (pair < range.first) return false;
        if (pair <= range.last) return true;
    }
    return false;
}

}  // namespace

// Written here rather than taken from a library: the C++ standard's converters are deprecated,
// and iconv (which the platform uses for every other set) is not on every system the program
// runs on; UTF-8 is the one set the program reads without it.
OutsideCharacter Utf8Text::read(std::string_view bytes) const {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return {1, true, lead};
    // The length a lead byte announces, the bits it carries, and the least code point that
    // needs that length (anything below it is an overlong form).
    std::size_t size = 0;
    char32_t code_point = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2, code_point = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3, code_point = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4, code_point = lead & 0x07u, least = 0x10000;
    } else {
        return {};
    }
    if (bytes.size() < size) return {};
    for (std::size_t i = 1; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!is_continuation(byte)) return {};
        code_point = (code_point << 6) | (byte & 0x3Fu);
    }
    if (code_point < least || code_point > 0x10FFFF ||
        (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        return {};
    }
    return {size, true, code_point};
}

OutsideCharacter ShiftJisText::read(std::string_view bytes) const {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return {1, true, lead};
    if (lead >= 0xA1 && lead <= 0xDF) return {1, true, 0xFF61 + (lead - 0xA1u)};
    const bool is_lead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    if (!is_lead || bytes.size() < 2) return {};
    const auto trail = static_cast<unsigned char>(bytes[1]);
    if (trail < 0x40 || trail == 0x7F || trail > 0xFC) return {};
    const unsigned pair = (static_cast<unsigned>(lead) << 8) | trail;
    // An unassigned pair is no character: its lead byte is escaped and the trail byte read on
    // its own, as every other set's reader does.
    if (!is_assigned_pair(pair)) return {};
    char32_t code_point = OutsideCharacter::UNMAPPED;
    if (pair >= 0x824F && pair <= 0x8258) {
        code_point = 0xFF10 + (pair - 0x824F);  // ０ to ９
    } else if (pair == 0x817B) {
        code_point = 0xFF0B;  // ＋
    } else if (pair == 0x817C) {
        code_point = 0xFF0D;  // －, U+2212 in JIS's own table
    } else if (pair == 0x8144) {
        code_point = 0xFF0E;  // ．
    }
    return {2, true, code_point};
}

}  // namespace caliber
