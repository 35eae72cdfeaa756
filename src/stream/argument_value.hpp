#pragma once

#include <optional>
#include <string_view>

// The values of the command line, each read whole by the grammar of entries, with no stream.
namespace caliber {

// A value of the command line: as written, and its value where it is wholly one (as
// is_whole_value tells).
struct ValueArgument {
    std::string_view text;
    std::optional<float> value;
};

// Whether `text` is wholly one value of the dialogue's grammar, with nothing before or after it
// (no white space either), and if so its value, evaluated as the dialogue evaluates it.
bool is_whole_value(std::string_view text, float& value);

}  // namespace caliber
