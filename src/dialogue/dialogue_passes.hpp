#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "number/conversion.hpp"
#include "number/display.hpp"
#include "texts/text_set.hpp"

// The two passes of the dialogue, in the character set of one text set: what the prompt, the
// result around its number, the conversion and the display are for each choice. The dialogue
// writes a pass from here whichever way it read the entries, so the ways cannot drift apart.
namespace caliber {

struct DialoguePass {
    std::string_view prompt;
    std::string_view result_before;  // the result message up to its number
    std::string_view result_after;   // and after it
    float (*convert)(float) = nullptr;
    std::size_t (*display)(float, char*) = nullptr;
    // The texts that always follow each other within a pass, joined once, so that a pass whose
    // entries are both at hand is written as two texts and the number.
    std::string_view prompt_and_result_before;
    std::string_view result_after_and_menu;
};

// A result message splits where its format text has its one conversion ("%.1f" or "%.f"),
// which every character set the texts are written in keeps as these ASCII bytes.
inline constexpr std::string_view DIAMETER_CONVERSION = "%.1f";
inline constexpr std::string_view CALIBER_CONVERSION = "%.f";

// The passes of a text set, which must outlive them; joined once, when the dialogue starts.
class DialoguePasses {
  public:
    explicit DialoguePasses(const TextSet& texts);
    DialoguePasses(const DialoguePasses&) = delete;  // the passes point into joined_
    DialoguePasses& operator=(const DialoguePasses&) = delete;

    const DialoguePass& caliber_to_diameter() const { return caliber_to_diameter_; }
    const DialoguePass& diameter_to_caliber() const { return diameter_to_caliber_; }

  private:
    std::string joined_[4];
    DialoguePass caliber_to_diameter_;
    DialoguePass diameter_to_caliber_;
};

}  // namespace caliber
