#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dialogue/script_conversions.hpp"
#include "number/conversion_table.hpp"

// What the command line asks for, parsed without touching anything else: argv in, a request or
// the reason it is wrong out.
namespace caliber {

struct Request {
    enum class Action { dialogue, help, version, convert };
    Action action = Action::dialogue;
    Conversion conversion = Conversion::to_mm;
    // The conversion's own (conversion_table.hpp) unless --precision says otherwise.
    int fraction_digits = conversion_row(Conversion::to_mm).fraction_digits;
    // The values to convert, as written and each evaluated once; none means that standard
    // input is filtered.
    std::vector<ValueArgument> values;
    // --encoding's NAME (which may be empty, and then names no character set), where given.
    std::optional<std::string_view> encoding;
};

struct UsageError {
    enum class Kind {
        // `subject` is the option as written: a long one whole, a letter with the rest of its
        // group (-éx for é), whose first character the message shows
        unknown_option,
        ambiguous_option,  // `subject` is the abbreviation, `candidates` the options it fits
        missing_argument,  // `subject` is the option
        two_conversions,
        value_without_conversion,  // `subject` is the first such argument
        precision_without_conversion,
        bad_precision,  // `subject` is the precision as written
    };
    Kind kind;
    std::string subject;
    std::string candidates = {};  // each long option's name, "--" first, a space between
    // --encoding's NAME where the command line has one: the message is written in it.
    std::optional<std::string_view> encoding = {};
};

using ParsedCommandLine = std::variant<Request, UsageError>;

// The arguments after the program's name, argv[1] to argv[argc - 1]. The strings must outlive
// the result, which points into them. Not reentrant: getopt_long keeps its state in globals.
ParsedCommandLine parse_command_line(int argc, char* const* argv);

}  // namespace caliber
