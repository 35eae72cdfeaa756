#pragma once

#include <string_view>

#include "texts/command_line_texts.hpp"
#include "texts/dialogue_texts.hpp"

namespace caliber {

// Every text the program writes, for what must hold of all of them: a character set that the
// output is converted to must take each one whole. A text added to either texts header belongs
// here too; a test checks that both headers' texts are all listed.
inline constexpr std::string_view ALL_TEXTS[] = {
    BANNER,
    MENU,
    CALIBER_PROMPT,
    DIAMETER_RESULT,
    DIAMETER_PROMPT,
    CALIBER_RESULT,
    INVALID_CHOICE_NOTICE,
    HELP,
    LICENSE_LINE,
    MESSAGE_PREFIX,
    SEE_HELP,
    UNKNOWN_OPTION,
    MISSING_ARGUMENT,
    TWO_CONVERSIONS,
    VALUE_WITHOUT_CONVERSION,
    PRECISION_WITHOUT_CONVERSION,
    BAD_PRECISION,
    UNKNOWN_ENCODING,
    NOT_A_VALUE,
    NOT_A_VALUE_ON_LINE,
    CANNOT_READ_INPUT,
    CANNOT_WRITE_OUTPUT,
};

}  // namespace caliber
