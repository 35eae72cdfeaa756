#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "texts/outside_text.hpp"

// The character sets of a Windows process: the program's texts go out as code page 932, which
// the sinks write to a console as UTF-16 or to a file in the code page that --encoding names;
// typed keys, arguments and the system's words come in as UTF-16 and are encoded from it here.
namespace caliber {

inline constexpr UINT SHIFT_JIS_CODE_PAGE = 932;

// The code page that --encoding names: only UTF-8 and code page 932, by their usual names in
// any case. 0 for any other.
UINT code_page_named(std::string_view name);

// One character (one UTF-16 unit, or a surrogate pair) as code page 932 bytes into `out`, which
// has room for two; 0 where code page 932 has no such character. No best-fit mapping: a
// character that code page 932 lacks must not become a look-alike digit.
std::size_t encode_cp932(const char16_t* units, std::size_t count, char* out);

// UTF-16 as UTF-8, which maps every character to itself: never through the ANSI code page,
// whose best-fit mapping turns a full-width digit into an ASCII one.
std::string utf8_from_wide(const wchar_t* wide);

// The arguments and the system's reasons for a failure, both UTF-16 taken as UTF-8
// (utf8_from_wide), shown in code page 932 like the texts, as typed input is encoded
// (encode_cp932): a character that code page has not is escaped, never replaced by a look-alike
// or the system's default character.
class ArgumentText final : public OutsideText {
  public:
    OutsideCharacter read(std::string_view bytes) const override { return Utf8Text().read(bytes); }
    bool append(const OutsideCharacter& character, std::string_view,
                std::string& out) const override;
};

// Code page 932 text as UTF-16, a piece at a time, each piece handed to `take(wide, count)`.
// Blocks always hold whole texts, so no character is split between two conversions.
inline constexpr std::size_t MAX_WIDE_PIECE = 4096;

template <class Take>
bool for_each_wide_piece(const char* data, std::size_t size, Take take) {
    while (size > 0) {
        // Cut at a line feed so each piece holds whole characters (a line feed is never the
        // second byte of a Shift_JIS character).
        std::size_t piece = size < MAX_WIDE_PIECE ? size : MAX_WIDE_PIECE;
        while (piece < size && piece > 0 && data[piece - 1] != '\n') --piece;
        if (piece == 0) piece = size < MAX_WIDE_PIECE ? size : MAX_WIDE_PIECE;
        wchar_t wide[MAX_WIDE_PIECE];
        const int count = MultiByteToWideChar(SHIFT_JIS_CODE_PAGE, 0, data, static_cast<int>(piece),
                                              wide, MAX_WIDE_PIECE);
        if (!take(wide, count > 0 ? count : 0)) return false;
        data += piece;
        size -= piece;
    }
    return true;
}

}  // namespace caliber
