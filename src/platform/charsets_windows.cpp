/*
 * Encodes UTF-16 through WideCharToMultiByte, as code page 932 or as UTF-8. ArgumentText::append
 * rebuilds the UTF-16 units from a code point and hands them to encode_cp932, whose 0 becomes
 * false with `out` left as it was.
 */
#include "platform/charsets_windows.hpp"

#include "texts/charset_names.hpp"

namespace caliber {

UINT code_page_named(std::string_view name) {
    if (names_utf8(name)) return CP_UTF8;
    if (names_shift_jis(name)) return SHIFT_JIS_CODE_PAGE;
    return 0;
}

std::size_t encode_cp932(const char16_t* units, std::size_t count, char* out) {
    wchar_t wide[2] = {static_cast<wchar_t>(units[0]),
                       static_cast<wchar_t>(count > 1 ? units[1] : 0)};
    BOOL used_default = FALSE;
    // A character the code page lacks can still give a positive count, for the default character
    // put in its place; used_default tells the two apart.
    const int bytes = WideCharToMultiByte(SHIFT_JIS_CODE_PAGE, WC_NO_BEST_FIT_CHARS, wide,
                                          static_cast<int>(count), out, 2, nullptr, &used_default);
    return bytes > 0 && !used_default ? static_cast<std::size_t>(bytes) : 0;
}

std::string utf8_from_wide(const wchar_t* wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    // With length -1 the size counts the terminating null: "AB" gives 3, so the string holds 2. A
    // failure gives 0 and so an empty string.
    std::string text(size > 1 ? static_cast<std::size_t>(size - 1) : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    return text;
}

bool ArgumentText::append(const OutsideCharacter& character, std::string_view,
                          std::string& out) const {
    char16_t units[2];
    std::size_t count = 1;
    if (character.code_point >= 0x10000) {
        // U+20BB7 leaves 0x10BB7: the upper bits, 0x42, give 0xD842 and the lower ten, 0x3B7, give
        // 0xDFB7.
        const char32_t above = character.code_point - 0x10000;
        units[0] = static_cast<char16_t>(0xD800 + (above >> 10));
        units[1] = static_cast<char16_t>(0xDC00 + (above & 0x3FF));
        count = 2;
    } else {
        units[0] = static_cast<char16_t>(character.code_point);
    }
    char bytes[2];
    const std::size_t size = encode_cp932(units, count, bytes);
    if (size == 0) return false;
    out.append(bytes, size);
    return true;
}

}  // namespace caliber
