#include "command_line/usage_messages.hpp"

#include "dialogue/messages.hpp"
#include "texts/command_line_texts.hpp"

namespace caliber {

namespace {

void write_usage_line(ByteSink& errors, LineEnding line_ending, std::string_view format,
                      std::string_view subject = {}) {
    write_message(errors, line_ending, format, {shown_bytes(subject)}, SEE_HELP);
}

}  // namespace

void write_usage_error(ByteSink& errors, LineEnding line_ending, const UsageError& error) {
    switch (error.kind) {
        case UsageError::Kind::unknown_option:
            return write_usage_line(errors, line_ending, UNKNOWN_OPTION, error.subject);
        case UsageError::Kind::missing_argument:
            return write_usage_line(errors, line_ending, MISSING_ARGUMENT, error.subject);
        case UsageError::Kind::two_conversions:
            return write_usage_line(errors, line_ending, TWO_CONVERSIONS);
        case UsageError::Kind::value_without_conversion:
            return write_usage_line(errors, line_ending, VALUE_WITHOUT_CONVERSION, error.subject);
        case UsageError::Kind::precision_without_conversion:
            return write_usage_line(errors, line_ending, PRECISION_WITHOUT_CONVERSION);
        case UsageError::Kind::bad_precision:
            return write_usage_line(errors, line_ending, BAD_PRECISION, error.subject);
    }
}

void write_unknown_encoding(ByteSink& errors, LineEnding line_ending, std::string_view name) {
    write_usage_line(errors, line_ending, UNKNOWN_ENCODING, name);
}

}  // namespace caliber
