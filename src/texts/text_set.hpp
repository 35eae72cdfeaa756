#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Every text the program writes, named once, and a set of them in one character set. The
// program writes a whole set in the character set of its output, chosen once at the start, so
// no text is converted again while it runs.
namespace caliber {

enum class Text : std::size_t {
    banner,
    menu,
    caliber_prompt,
    diameter_result,
    diameter_prompt,
    caliber_result,
    invalid_choice_notice,
    help,
    license_line,
    message_prefix,
    see_help,
    unknown_option,
    missing_argument,
    two_conversions,
    value_without_conversion,
    precision_without_conversion,
    bad_precision,
    unknown_encoding,
    not_a_value,
    not_a_value_on_line,
    half_width_hint,
    cannot_read_input,
    cannot_write_output,
};
inline constexpr std::size_t TEXT_COUNT = static_cast<std::size_t>(Text::cannot_write_output) + 1;

class TextSet {
  public:
    // The set whose text `text_of(t)` gives for each t.
    template <class TextOf>
    static constexpr TextSet of(TextOf text_of) {
        TextSet set;
        for (std::size_t i = 0; i < TEXT_COUNT; ++i) set.texts_[i] = text_of(static_cast<Text>(i));
        return set;
    }
    constexpr std::string_view operator[](Text text) const {
        return texts_[static_cast<std::size_t>(text)];
    }

  private:
    std::array<std::string_view, TEXT_COUNT> texts_{};
};

}  // namespace caliber
