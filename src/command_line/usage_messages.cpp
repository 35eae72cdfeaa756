/*
 * Turns a refused command line into one message on standard error. The kind of the error picks a
 * text, and the subject is shortened for display before it fills that text. Every message here
 * ends with the same pointer to the help, and most pass through one helper that takes a single
 * subject.
 */
#include "command_line/usage_messages.hpp"

#include "report/shown_text.hpp"

namespace caliber {

namespace {

// The subject stays empty for texts that have no argument to show, such as the one for two
// conversions.
void write_usage_line(const MessageOutput& errors, Text format, std::string_view subject = {}) {
    write_message(errors, errors.texts[format],
                  {shown_text(subject, errors.arguments, MAX_SHOWN_BYTES).text},
                  errors.texts[Text::see_help]);
}

// A refused letter comes with the rest of its group ("-\xC3\xA9x" for -éx): its first whole
// character, in the arguments' set, is the option. A long option is shown as written.
std::string_view option_shown(const MessageOutput& errors, std::string_view option) {
    // In UTF-8, "-\xC3\xA9x" reads a first character of 2 bytes after the dash, so 1 + 2 bytes are
    // kept. The size test comes first because option[1] needs a second byte.
    if (option.size() < 2 || option[1] == '-') return option;
    return option.substr(0, 1 + errors.arguments.read(option.substr(1)).size);
}

}  // namespace

void write_usage_error(const MessageOutput& errors, const UsageError& error) {
    switch (error.kind) {
        case UsageError::Kind::unknown_option:
            return write_usage_line(errors, Text::unknown_option,
                                    option_shown(errors, error.subject));
        case UsageError::Kind::ambiguous_option:
            // This text takes two fillers, so it goes past the helper. The candidates are option
            // names, not bytes typed by the user, and are passed on uncut.
            return write_message(errors, errors.texts[Text::ambiguous_option],
                                 {shown_text(error.subject, errors.arguments, MAX_SHOWN_BYTES).text,
                                  error.candidates},
                                 errors.texts[Text::see_help]);
        case UsageError::Kind::missing_argument:
            return write_usage_line(errors, Text::missing_argument, error.subject);
        case UsageError::Kind::two_conversions:
            return write_usage_line(errors, Text::two_conversions);
        case UsageError::Kind::value_without_conversion:
            return write_usage_line(errors, Text::value_without_conversion, error.subject);
        case UsageError::Kind::precision_without_conversion:
            return write_usage_line(errors, Text::precision_without_conversion);
        case UsageError::Kind::bad_precision:
            return write_usage_line(errors, Text::bad_precision, error.subject);
    }
}

void write_unknown_encoding(const MessageOutput& errors, std::string_view name) {
    write_usage_line(errors, Text::unknown_encoding, name);
}

}  // namespace caliber
