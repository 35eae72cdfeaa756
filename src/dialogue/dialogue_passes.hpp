#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "number/conversion_table.hpp"
#include "stream/ordinary_pass.hpp"
#include "texts/text_set.hpp"

// The passes of the dialogue, one for each conversion of the table, in the character set of one
// text set: what the prompt, the result around its number, the conversion and the display are
// for each choice. The dialogue writes a pass from here whichever way it read the entries, so
// the ways cannot drift apart.
namespace caliber {

struct DialoguePass {
    std::string_view prompt;
    std::string_view result_before;  // the result message up to its number
    std::string_view result_after;   // and after it
    ConvertFunction convert = nullptr;
    DisplayFunction display = nullptr;
    // The texts that always follow each other within a pass, joined once, so that a pass whose
    // entries are both at hand is written as two texts and the number.
    std::string_view prompt_and_result_before;
    std::string_view result_after_and_menu;
};

// A conversion's choice on the menu is its place in the conversion table, from 1, which is the
// order the menu's text lists them in.
constexpr std::int32_t menu_choice(Conversion conversion) {
    return static_cast<std::int32_t>(conversion) + 1;
}
constexpr bool is_menu_choice(std::int32_t choice) {
    return choice >= 1 && static_cast<std::size_t>(choice) <= CONVERSION_COUNT;
}
constexpr Conversion conversion_of_choice(std::int32_t choice) {
    return static_cast<Conversion>(choice - 1);
}
inline constexpr OneDigitChoices ONE_DIGIT_MENU_CHOICES = [] {
    static_assert(CONVERSION_COUNT <= 9, "every menu choice is one digit");
    OneDigitChoices choices;
    for (std::size_t row = 0; row < CONVERSION_COUNT; ++row) {
        choices.digits = static_cast<std::uint16_t>(
            choices.digits | 1u << menu_choice(static_cast<Conversion>(row)));
    }
    return choices;
}();

// The passes of a text set, which must outlive them; joined once, when the dialogue starts.
class DialoguePasses {
  public:
    explicit DialoguePasses(const TextSet& texts);
    DialoguePasses(const DialoguePasses&) = delete;  // the passes point into joined_
    DialoguePasses& operator=(const DialoguePasses&) = delete;

    const DialoguePass& of(Conversion conversion) const {
        return passes_[static_cast<std::size_t>(conversion)];
    }

  private:
    std::string joined_[2 * CONVERSION_COUNT];
    DialoguePass passes_[CONVERSION_COUNT];
};

}  // namespace caliber
