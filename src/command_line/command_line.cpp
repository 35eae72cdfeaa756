#include "command_line/command_line.hpp"

#include <getopt.h>

#include <algorithm>
#include <optional>

#include "number/display.hpp"
#include "stream/whole_value.hpp"

namespace caliber {

namespace {

// The code of the long option that has no letter.
constexpr int ENCODING_OPTION = 256;

// A leading '-' asks getopt_long for the other arguments in order, as if they were the argument
// of an option with code 1, and the ':' after it for ':' where an option's argument is missing.
constexpr const char* SHORT_OPTIONS = "-:mchVp:";
constexpr int IN_ORDER_ARGUMENT = 1;

const option LONG_OPTIONS[] = {
    {"to-mm", no_argument, nullptr, 'm'},
    {"to-caliber", no_argument, nullptr, 'c'},
    {"precision", required_argument, nullptr, 'p'},
    {"encoding", required_argument, nullptr, ENCODING_OPTION},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

bool starts_long_option(const char* argument) {
    return argument[0] == '-' && argument[1] == '-';
}

std::optional<int> parse_fraction_digits(std::string_view text) {
    if (text.size() != 1 || text[0] < '0' || text[0] - '0' > MAX_FRACTION_DIGITS) return {};
    return text[0] - '0';
}

// getopt_long would read "-45" as the options -4 and -5. So every argument that is wholly a value
// and starts with '-' is shown to it one byte further on, where it no longer starts with '-'
// (no value starts with "--"), and is recognised by that address when it comes back, in order
// or as an option's argument. Each argument is evaluated once, here, and its value kept.
class DisguisedArguments {
  public:
    DisguisedArguments(int argc, char* const* argv) : arguments_(argv, argv + argc) {
        arguments_.push_back(nullptr);
        for (int i = 1; i < argc; ++i) {
            float value = 0.0f;
            if (argv[i][0] == '-' && is_whole_value(argv[i], value)) {
                arguments_[static_cast<std::size_t>(i)] = argv[i] + 1;
                disguised_.push_back({argv[i] + 1, value});
            }
        }
    }
    char** argv() { return arguments_.data(); }
    int argc() const { return static_cast<int>(arguments_.size()) - 1; }
    const char* element(int index) const {
        return index >= 0 && index < argc() ? arguments_[static_cast<std::size_t>(index)] : "";
    }
    // The argument as the user wrote it.
    std::string_view original(const char* shown) const {
        return disguised(shown) != nullptr ? shown - 1 : shown;
    }
    // The argument as the user wrote it, as a value to convert.
    ValueArgument value_argument(const char* shown) const {
        if (const Disguised* const entry = disguised(shown)) return {shown - 1, entry->value};
        float value = 0.0f;
        if (is_whole_value(shown, value)) return {shown, value};
        return {shown, std::nullopt};
    }

  private:
    struct Disguised {
        const char* shown;
        float value;
    };
    const Disguised* disguised(const char* shown) const {
        const auto found = std::find_if(disguised_.begin(), disguised_.end(),
                                        [shown](const Disguised& d) { return d.shown == shown; });
        return found == disguised_.end() ? nullptr : &*found;
    }

    std::vector<char*> arguments_;
    std::vector<Disguised> disguised_;
};

// The option that getopt_long refused, as written: a long option whole, or a letter.
std::string refused_option(const DisguisedArguments& arguments) {
    const char* last = arguments.element(optind - 1);
    // A letter of ours is refused only when it came as a long option with an argument it does
    // not take (--help=x); an unknown or ambiguous long option leaves optopt 0.
    const bool is_ours = optopt == 'm' || optopt == 'c' || optopt == 'h' || optopt == 'V' ||
                         optopt == ENCODING_OPTION;
    if ((optopt == 0 || is_ours) && starts_long_option(last)) return last;
    return std::string{'-', static_cast<char>(optopt)};
}

std::string option_missing_its_argument(const DisguisedArguments& arguments) {
    if (optopt == ENCODING_OPTION) return "--encoding";
    return starts_long_option(arguments.element(optind - 1)) ? "--precision" : "-p";
}

// The NAME of the last --encoding (in any abbreviation, "=NAME" or NAME as the next argument)
// before "--", found without getopt_long: a wrong command line is reported in the encoding it
// asks for, even where the error stands before it.
std::optional<std::string_view> encoding_written(int argc, char* const* argv) {
    constexpr std::string_view LONG_NAME = "--encoding";
    std::optional<std::string_view> encoding;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") break;
        const std::string_view name = argument.substr(0, argument.find('='));
        if (name.size() < 3 || LONG_NAME.substr(0, name.size()) != name) continue;
        if (name.size() < argument.size()) {
            encoding = argument.substr(name.size() + 1);
        } else if (i + 1 < argc) {
            encoding = argv[++i];
        }
    }
    return encoding;
}

ParsedCommandLine parse_arguments(int argc, char* const* argv) {
    DisguisedArguments arguments(argc, argv);
    optind = 0;  // starts getopt_long afresh (glibc and MinGW-w64), for every call
    opterr = 0;  // the messages are the program's own
    Request request;
    int conversions = 0;
    std::optional<int> fraction_digits;
    std::string_view precision_written;
    bool help = false;
    bool version = false;
    for (;;) {
        const int code =
            getopt_long(arguments.argc(), arguments.argv(), SHORT_OPTIONS, LONG_OPTIONS, nullptr);
        if (code == -1) break;
        switch (code) {
            case 'm':
            case 'c':
                ++conversions;
                request.conversion = code == 'm' ? Conversion::to_mm : Conversion::to_caliber;
                break;
            case 'p':
                precision_written = arguments.original(optarg);
                fraction_digits = parse_fraction_digits(precision_written);
                if (!fraction_digits) {
                    return UsageError{UsageError::Kind::bad_precision,
                                      std::string(precision_written)};
                }
                break;
            case ENCODING_OPTION:
                request.encoding = arguments.original(optarg);
                break;
            case 'h':
                help = true;
                break;
            case 'V':
                version = true;
                break;
            case IN_ORDER_ARGUMENT:
                request.values.push_back(arguments.value_argument(optarg));
                break;
            case ':':
                // MinGW-w64's getopt_long also says ':' for an argument given to an option that
                // takes none (--help=x); glibc's says '?'.
                if (optopt == 'p' || optopt == ENCODING_OPTION) {
                    return UsageError{UsageError::Kind::missing_argument,
                                      option_missing_its_argument(arguments)};
                }
                return UsageError{UsageError::Kind::unknown_option, refused_option(arguments)};
            default:
                return UsageError{UsageError::Kind::unknown_option, refused_option(arguments)};
        }
    }
    // After "--" everything is a value.
    for (int i = optind; i < arguments.argc(); ++i) {
        request.values.push_back(arguments.value_argument(arguments.element(i)));
    }

    if (conversions > 1) return UsageError{UsageError::Kind::two_conversions, {}};
    if (conversions == 0) {
        if (!request.values.empty()) {
            return UsageError{UsageError::Kind::value_without_conversion,
                              std::string(request.values.front().text)};
        }
        if (fraction_digits) return UsageError{UsageError::Kind::precision_without_conversion, {}};
    }
    if (help) {
        request.action = Request::Action::help;
    } else if (version) {
        request.action = Request::Action::version;
    } else if (conversions == 1) {
        request.action = Request::Action::convert;
        request.fraction_digits =
            fraction_digits.value_or(conversion_row(request.conversion).fraction_digits);
    }
    return request;
}

}  // namespace

ParsedCommandLine parse_command_line(int argc, char* const* argv) {
    ParsedCommandLine parsed = parse_arguments(argc, argv);
    if (auto* const error = std::get_if<UsageError>(&parsed)) {
        error->encoding = encoding_written(argc, argv);
    }
    return parsed;
}

}  // namespace caliber
