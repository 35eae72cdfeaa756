#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>

// The names by which systems call the character sets of the program's texts: Shift_JIS (or
// Microsoft's code page 932, which extends it), UTF-8 and EUC-JP. Both platforms look names up
// here, so a name means the same on each.
namespace caliber {

// Whether `name` is one of `names` (upper case), ignoring the case of its letters, as systems
// do with the names of character sets.
constexpr bool charset_name_is_one_of(std::string_view name,
                                      std::initializer_list<std::string_view> names) {
    constexpr auto upper = [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    };
    return std::any_of(names.begin(), names.end(), [name, upper](std::string_view candidate) {
        return name.size() == candidate.size() &&
               std::equal(name.begin(), name.end(), candidate.begin(),
                          [upper](char a, char b) { return upper(a) == b; });
    });
}

// The program's own texts need no conversion for these.
constexpr bool names_shift_jis(std::string_view name) {
    return charset_name_is_one_of(
        name, {"SHIFT_JIS", "SHIFT-JIS", "SJIS", "CP932", "MS932", "WINDOWS-31J", "MS_KANJI",
               "CSSHIFTJIS", "IBM-943", "PCK"});
}

constexpr bool names_utf8(std::string_view name) {
    return charset_name_is_one_of(name, {"UTF-8", "UTF8", "CP65001"});
}

// EUC-JP as the C libraries name it: JIS X 0208 and the half-width katakana, no more. Its
// extensions (EUC-JP-MS, EUC-JISX0213) are sets of their own, which iconv converts.
constexpr bool names_euc_jp(std::string_view name) {
    return charset_name_is_one_of(name, {"EUC-JP", "EUCJP", "UJIS"});
}

}  // namespace caliber
