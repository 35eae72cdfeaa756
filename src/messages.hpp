#pragma once

#include <string_view>

// The program's texts, as the Shift_JIS (code page 932) bytes it writes. Each one is kept once;
// the readable Japanese stands beside it.
namespace caliber {

// 　　　銃弾の口径と直径の相互変換プログラムです。\n
// 　　　終了は Alt + F4 か右上のバッテンです。\n
// \n
inline constexpr std::string_view BANNER =
    "\x81@\x81@\x81@\x8F\x65\x92\x65\x82\xCC\x8C\xFB\x8C\x61\x82\xC6\x92\xBC\x8C\x61\x82\xCC\x91"
    "\x8A\x8C\xDD\x95\xCF\x8A\xB7\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xC5\x82\xB7\x81\x42\n"
    "\x81@\x81@\x81@\x8FI\x97\xB9\x82\xCD Alt + F4 \x82\xA9\x89\x45\x8F\xE3\x82\xCC\x83o\x83\x62"
    "\x83\x65\x83\x93\x82\xC5\x82\xB7\x81\x42\n\n";

// 口径から直径に変換する場合は 1 を入力してください\n
// 直径から口径に変換する場合は 2 を入力してください\n
inline constexpr std::string_view MENU =
    "\x8C\xFB\x8C\x61\x82\xA9\x82\xE7\x92\xBC\x8C\x61\x82\xC9\x95\xCF\x8A\xB7\x82\xB7\x82\xE9\x8F"
    "\xEA\x8D\x87\x82\xCD 1 \x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82"
    "\xA2\n"
    "\x92\xBC\x8C\x61\x82\xA9\x82\xE7\x8C\xFB\x8C\x61\x82\xC9\x95\xCF\x8A\xB7\x82\xB7\x82\xE9\x8F"
    "\xEA\x8D\x87\x82\xCD 2 \x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82"
    "\xA2\n";

// \n口径を入力してください\n
inline constexpr std::string_view CALIBER_PROMPT =
    "\n\x8C\xFB\x8C\x61\x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\n";

// 直径 %.1fmm (ミリ)です\n\n
inline constexpr std::string_view DIAMETER_RESULT =
    "\x92\xBC\x8C\x61 %.1fmm (\x83~\x83\x8A)\x82\xC5\x82\xB7\n\n";

// \n直径(mm)を入力してください\n
inline constexpr std::string_view DIAMETER_PROMPT =
    "\n\x92\xBC\x8C\x61(mm)\x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82"
    "\xA2\n";

// %.f 口径です\n\n
inline constexpr std::string_view CALIBER_RESULT = "%.f \x8C\xFB\x8C\x61\x82\xC5\x82\xB7\n\n";

// 無効な番号です。1 か 2 を入力してください\n\n
inline constexpr std::string_view INVALID_CHOICE_NOTICE =
    "\x96\xB3\x8C\xF8\x82\xC8\x94\xD4\x8D\x86\x82\xC5\x82\xB7\x81\x42\x31 \x82\xA9 2 \x82\xF0\x93"
    "\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\n\n";

// A result message is written in two pieces around its number, split where its format text has
// its one conversion ("%.1f" or "%.f"), so the format text above stays the only copy.
struct ResultMessage {
    std::string_view before;
    std::string_view after;
};

constexpr ResultMessage split_at_conversion(std::string_view format, std::string_view conversion) {
    const auto at = format.find(conversion);
    return {format.substr(0, at), format.substr(at + conversion.size())};
}

inline constexpr ResultMessage DIAMETER_RESULT_PARTS = split_at_conversion(DIAMETER_RESULT, "%.1f");
inline constexpr ResultMessage CALIBER_RESULT_PARTS = split_at_conversion(CALIBER_RESULT, "%.f");

static_assert(DIAMETER_RESULT_PARTS.before.size() + DIAMETER_RESULT_PARTS.after.size() == 20);
static_assert(CALIBER_RESULT_PARTS.before.empty() && CALIBER_RESULT_PARTS.after.size() == 11);

}  // namespace caliber
