#include "dialogue/dialogue_passes.hpp"

#include "texts/shift_jis_texts.hpp"

namespace caliber {

namespace {

struct Split {
    std::string_view before;
    std::string_view after;
};

// Only the first conversion counts; the check below holds the texts to exactly one.
constexpr Split split_at(std::string_view format, std::string_view conversion) {
    const auto at = format.find(conversion);
    if (at == std::string_view::npos) return {format, {}};
    return {format.substr(0, at), format.substr(at + conversion.size())};
}

consteval bool holds_once(std::string_view format, std::string_view conversion) {
    const auto at = format.find(conversion);
    return at != std::string_view::npos &&
           format.find(conversion, at + 1) == std::string_view::npos;
}
static_assert(holds_once(SHIFT_JIS_TEXTS[Text::diameter_result], DIAMETER_CONVERSION),
              "the diameter's result message must hold its conversion exactly once");
static_assert(holds_once(SHIFT_JIS_TEXTS[Text::caliber_result], CALIBER_CONVERSION),
              "the caliber's result message must hold its conversion exactly once");

}  // namespace

DialoguePasses::DialoguePasses(const TextSet& texts) {
    const Split diameter = split_at(texts[Text::diameter_result], DIAMETER_CONVERSION);
    const Split caliber = split_at(texts[Text::caliber_result], CALIBER_CONVERSION);
    const std::string_view menu = texts[Text::menu];
    joined_[0].append(texts[Text::caliber_prompt]).append(diameter.before);
    joined_[1].append(diameter.after).append(menu);
    joined_[2].append(texts[Text::diameter_prompt]).append(caliber.before);
    joined_[3].append(caliber.after).append(menu);
    caliber_to_diameter_ = {texts[Text::caliber_prompt],
                            diameter.before,
                            diameter.after,
                            caliber::caliber_to_diameter,
                            format_tenths,
                            joined_[0],
                            joined_[1]};
    diameter_to_caliber_ = {texts[Text::diameter_prompt],
                            caliber.before,
                            caliber.after,
                            caliber::diameter_to_caliber,
                            format_units,
                            joined_[2],
                            joined_[3]};
}

}  // namespace caliber
