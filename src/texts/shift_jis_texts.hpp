#pragma once

#include "texts/command_line_texts.hpp"
#include "texts/dialogue_texts.hpp"
#include "texts/text_set.hpp"

// The texts as the program keeps them, in Shift_JIS (code page 932). A new text needs a name in
// texts/text_set.hpp and a case here (the build warns of a missing one); the UTF-8 set is made
// from this one when the program is built (tools/utf8_texts.py).
namespace caliber {

constexpr std::string_view shift_jis_text(Text text) {
    switch (text) {
        case Text::banner:
            return BANNER;
        case Text::menu:
            return MENU;
        case Text::caliber_prompt:
            return CALIBER_PROMPT;
        case Text::diameter_result:
            return DIAMETER_RESULT;
        case Text::diameter_prompt:
            return DIAMETER_PROMPT;
        case Text::caliber_result:
            return CALIBER_RESULT;
        case Text::invalid_choice_notice:
            return INVALID_CHOICE_NOTICE;
        case Text::help:
            return HELP;
        case Text::license_line:
            return LICENSE_LINE;
        case Text::message_prefix:
            return MESSAGE_PREFIX;
        case Text::see_help:
            return SEE_HELP;
        case Text::unknown_option:
            return UNKNOWN_OPTION;
        case Text::missing_argument:
            return MISSING_ARGUMENT;
        case Text::two_conversions:
            return TWO_CONVERSIONS;
        case Text::value_without_conversion:
            return VALUE_WITHOUT_CONVERSION;
        case Text::precision_without_conversion:
            return PRECISION_WITHOUT_CONVERSION;
        case Text::bad_precision:
            return BAD_PRECISION;
        case Text::unknown_encoding:
            return UNKNOWN_ENCODING;
        case Text::not_a_value:
            return NOT_A_VALUE;
        case Text::not_a_value_on_line:
            return NOT_A_VALUE_ON_LINE;
        case Text::half_width_hint:
            return HALF_WIDTH_HINT;
        case Text::cannot_read_input:
            return CANNOT_READ_INPUT;
        case Text::cannot_write_output:
            return CANNOT_WRITE_OUTPUT;
    }
    return {};
}

inline constexpr TextSet SHIFT_JIS_TEXTS = TextSet::of(shift_jis_text);

}  // namespace caliber
