#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>

// The names by which systems call the character sets the program treats alike: those of its
// own texts (Shift_JIS, or Microsoft's code page 932, which extends it), UTF-8, and plain ASCII.
// Both platforms look names up here, so a name means the same on each.
namespace caliber {

namespace charset_names_detail {

constexpr char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether `name` is one of `names` (upper case), ignoring the case of its letters.
constexpr bool is_one_of(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::any_of(names.begin(), names.end(), [name](std::string_view candidate) {
        return name.size() == candidate.size() &&
               std::equal(name.begin(), name.end(), candidate.begin(),
                          [](char a, char b) { return upper(a) == b; });
    });
}

}  // namespace charset_names_detail

// The program's own texts need no conversion for these.
constexpr bool names_shift_jis(std::string_view name) {
    return charset_names_detail::is_one_of(
        name, {"SHIFT_JIS", "SHIFT-JIS", "SJIS", "CP932", "MS932", "WINDOWS-31J", "MS_KANJI",
               "CSSHIFTJIS", "IBM-943", "PCK"});
}

constexpr bool names_utf8(std::string_view name) {
    return charset_names_detail::is_one_of(name, {"UTF-8", "UTF8", "CP65001"});
}

// The names C libraries give the character set of the C and POSIX locales.
constexpr bool names_ascii(std::string_view name) {
    return charset_names_detail::is_one_of(
        name, {"ANSI_X3.4-1968", "ASCII", "US-ASCII", "646", "ISO646-US"});
}

}  // namespace caliber
