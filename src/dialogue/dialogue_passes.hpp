#pragma once

#include <cstddef>
#include <string_view>

#include "number/conversion.hpp"
#include "number/display.hpp"
#include "texts/dialogue_texts.hpp"

// The two passes of the dialogue, one table entry each: what the prompt, the result around its
// number, the conversion and the display are for each choice. The dialogue writes a pass from
// here whichever way it read the entries, so the ways cannot drift apart.
namespace caliber {

struct DialoguePass {
    std::string_view prompt;
    std::string_view result_before;  // the result message up to its number
    std::string_view result_after;   // and after it
    float (*convert)(float);
    std::size_t (*display)(float, char*);
    // The texts that always follow each other within a pass, joined once, so that a pass whose
    // entries are both at hand is written as two texts and the number.
    std::string_view prompt_and_result_before;
    std::string_view result_after_and_menu;
};

namespace dialogue_passes_detail {

// A result message splits where its format text has its one conversion ("%.1f" or "%.f"), so
// the format text in texts/dialogue_texts.hpp stays the only copy.
struct Split {
    std::string_view before;
    std::string_view after;
};

// Only at compile time: a format text without its conversion, or with two, does not compile.
consteval Split split_at(std::string_view format, std::string_view conversion) {
    const auto at = format.find(conversion);
    if (at == std::string_view::npos || format.find(conversion, at + 1) != std::string_view::npos) {
        throw "the result message must hold its conversion exactly once";
    }
    return {format.substr(0, at), format.substr(at + conversion.size())};
}

template <std::size_t Size>
struct JoinedText {
    char bytes[Size];
    constexpr std::string_view view() const { return {bytes, Size}; }
};

template <std::size_t Size>
constexpr JoinedText<Size> join(std::string_view first, std::string_view second) {
    JoinedText<Size> joined{};
    for (std::size_t i = 0; i < first.size(); ++i) joined.bytes[i] = first[i];
    for (std::size_t i = 0; i < second.size(); ++i) joined.bytes[first.size() + i] = second[i];
    return joined;
}

inline constexpr Split DIAMETER_RESULT_SPLIT = split_at(DIAMETER_RESULT, "%.1f");
inline constexpr Split CALIBER_RESULT_SPLIT = split_at(CALIBER_RESULT, "%.f");

inline constexpr auto CALIBER_PROMPT_AND_RESULT_BEFORE =
    join<CALIBER_PROMPT.size() + DIAMETER_RESULT_SPLIT.before.size()>(CALIBER_PROMPT,
                                                                      DIAMETER_RESULT_SPLIT.before);
inline constexpr auto DIAMETER_RESULT_AFTER_AND_MENU =
    join<DIAMETER_RESULT_SPLIT.after.size() + MENU.size()>(DIAMETER_RESULT_SPLIT.after, MENU);
inline constexpr auto DIAMETER_PROMPT_AND_RESULT_BEFORE =
    join<DIAMETER_PROMPT.size() + CALIBER_RESULT_SPLIT.before.size()>(DIAMETER_PROMPT,
                                                                      CALIBER_RESULT_SPLIT.before);
inline constexpr auto CALIBER_RESULT_AFTER_AND_MENU =
    join<CALIBER_RESULT_SPLIT.after.size() + MENU.size()>(CALIBER_RESULT_SPLIT.after, MENU);

}  // namespace dialogue_passes_detail

// Choice 1.
inline constexpr DialoguePass CALIBER_TO_DIAMETER_PASS = {
    CALIBER_PROMPT,
    dialogue_passes_detail::DIAMETER_RESULT_SPLIT.before,
    dialogue_passes_detail::DIAMETER_RESULT_SPLIT.after,
    caliber_to_diameter,
    format_tenths,
    dialogue_passes_detail::CALIBER_PROMPT_AND_RESULT_BEFORE.view(),
    dialogue_passes_detail::DIAMETER_RESULT_AFTER_AND_MENU.view(),
};

// Choice 2.
inline constexpr DialoguePass DIAMETER_TO_CALIBER_PASS = {
    DIAMETER_PROMPT,
    dialogue_passes_detail::CALIBER_RESULT_SPLIT.before,
    dialogue_passes_detail::CALIBER_RESULT_SPLIT.after,
    diameter_to_caliber,
    format_units,
    dialogue_passes_detail::DIAMETER_PROMPT_AND_RESULT_BEFORE.view(),
    dialogue_passes_detail::CALIBER_RESULT_AFTER_AND_MENU.view(),
};

}  // namespace caliber
