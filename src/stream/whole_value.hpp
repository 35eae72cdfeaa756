#pragma once

#include <string_view>

namespace caliber {

// Whether `text` is wholly one value of the dialogue's grammar, with nothing before or after it
// (no white space either), and if so its value, evaluated as the dialogue evaluates it.
bool is_whole_value(std::string_view text, float& value);

}  // namespace caliber
