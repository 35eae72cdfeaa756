#include "dialogue/dialogue_passes.hpp"

#include <iterator>

#include "texts/shift_jis_texts.hpp"

namespace caliber {

namespace {

// The texts of each conversion's pass, in the order of the conversion table.
struct PassTexts {
    Conversion conversion;
    Text prompt;
    Text result;  // holds the display's format, where the number goes
};
constexpr PassTexts PASS_TEXTS[] = {
    {Conversion::to_mm, Text::caliber_prompt, Text::diameter_result},
    {Conversion::to_caliber, Text::diameter_prompt, Text::caliber_result},
};
static_assert(std::size(PASS_TEXTS) == CONVERSION_COUNT, "every conversion has its pass's texts");

struct Split {
    std::string_view before;
    std::string_view after;
};

// Only the first format counts; the check below holds the texts to exactly one.
constexpr Split split_at(std::string_view text, std::string_view format) {
    const auto at = text.find(format);
    if (at == std::string_view::npos) return {text, {}};
    return {text.substr(0, at), text.substr(at + format.size())};
}

// Each result text holds its display's format exactly once, in the right place of the table.
// Every character set the texts are written in keeps those ASCII bytes as they are.
consteval bool results_hold_their_formats() {
    for (std::size_t row = 0; row < CONVERSION_COUNT; ++row) {
        const std::string_view text = SHIFT_JIS_TEXTS[PASS_TEXTS[row].result];
        const std::string_view format = CONVERSIONS[row].display_format;
        const auto at = text.find(format);
        if (static_cast<std::size_t>(PASS_TEXTS[row].conversion) != row ||
            at == std::string_view::npos || text.find(format, at + 1) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}
static_assert(results_hold_their_formats(),
              "each result message must hold its conversion's display format exactly once");

}  // namespace

DialoguePasses::DialoguePasses(const TextSet& texts) {
    const std::string_view menu = texts[Text::menu];
    for (std::size_t row = 0; row < CONVERSION_COUNT; ++row) {
        const ConversionRow& conversion = CONVERSIONS[row];
        const std::string_view prompt = texts[PASS_TEXTS[row].prompt];
        const Split result = split_at(texts[PASS_TEXTS[row].result], conversion.display_format);
        std::string& prompt_and_result_before = joined_[2 * row];
        std::string& result_after_and_menu = joined_[2 * row + 1];
        prompt_and_result_before.append(prompt).append(result.before);
        result_after_and_menu.append(result.after).append(menu);
        passes_[row] = {prompt,
                        result.before,
                        result.after,
                        conversion.convert,
                        conversion.display,
                        prompt_and_result_before,
                        result_after_and_menu};
    }
}

}  // namespace caliber
