#include "command_line/command_line.hpp"

#include <getopt.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "number/display.hpp"
#include "stream/argument_value.hpp"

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

// The letters that take no argument: in a group such as -mV each is an option, and the first
// byte that is none of them is the one refused (a 'p' takes the rest as its argument).
constexpr std::string_view LETTERS_WITHOUT_ARGUMENT = "mchV";

// The long options that `written` (up to any '=') is an abbreviation of, each "--" and its
// name, a space between; empty where it fits one or none.
std::string candidates_for(std::string_view written) {
    const std::string_view name = written.substr(2, written.find('=') - 2);
    std::string candidates;
    int count = 0;
    for (const option* long_option = LONG_OPTIONS; long_option->name != nullptr; ++long_option) {
        if (std::string_view(long_option->name).starts_with(name)) {
            if (count++ > 0) candidates += ' ';
            candidates.append("--").append(long_option->name);
        }
    }
    return count > 1 ? candidates : std::string();
}

// Whether getopt_long refused a long option as a whole (an unknown or ambiguous one leaves
// optopt 0; a letter of ours is refused only when it came as a long option with an argument it
// does not take, as --help=x).
bool refused_long_option(const DisguisedArguments& arguments) {
    const bool is_ours = optopt == 'm' || optopt == 'c' || optopt == 'h' || optopt == 'V' ||
                         optopt == ENCODING_OPTION;
    return (optopt == 0 || is_ours) && starts_long_option(arguments.element(optind - 1));
}

// The refused letter of a group such as -mx and the rest of the group after it, or nothing.
// `scanned` is optind before the call that refused it: getopt_long moves past a group only once
// its last byte is taken.
std::optional<std::string_view> refused_letter_on(const DisguisedArguments& arguments,
                                                  int scanned) {
    const std::string_view group = arguments.element(optind == scanned ? optind : optind - 1);
    const std::size_t letter = group.find_first_not_of(LETTERS_WITHOUT_ARGUMENT, 1);
    // Not compared with optopt: MinGW-w64's getopt_long refuses a '-' within a group (-m-45)
    // as the start of a long option, with optopt 0.
    if (group.size() < 2 || group[0] != '-' || group[1] == '-' ||
        letter == std::string_view::npos) {
        return {};
    }
    return group.substr(letter);
}

// The option that getopt_long refused, as written: a long option whole, or '-' and the rest of
// its group from the refused letter on, of which a message shows the first character (a letter
// such as 'é' is more than one byte, and only the reader of the arguments' set knows how many).
std::string refused_option(const DisguisedArguments& arguments, int scanned) {
    if (refused_long_option(arguments)) return arguments.element(optind - 1);
    std::string option = "-";
    if (const auto rest = refused_letter_on(arguments, scanned)) return option.append(*rest);
    return option.append(1, static_cast<char>(optopt));
}

// A conversion and its value written as one argument, -m45 or --to-mm=45: getopt_long refuses
// the 4 of the first (after counting the m) and the argument of the second. Where what follows
// the conversion is wholly a value, it is taken as one. A value has none of the option letters,
// so the rest of a group is passed over as refused letters.
bool took_joined_value(DisguisedArguments& arguments, int scanned, Request& request,
                       int& conversions) {
    if (refused_long_option(arguments)) {
        const char* const option = arguments.element(optind - 1);
        const char* const equals = std::strchr(option, '=');
        float value = 0.0f;
        if ((optopt != 'm' && optopt != 'c') || equals == nullptr ||
            !is_whole_value(equals + 1, value)) {
            return false;
        }
        ++conversions;
        request.conversion = optopt == 'm' ? Conversion::to_mm : Conversion::to_caliber;
        request.values.push_back({equals + 1, value});
        return true;
    }
    const auto rest = refused_letter_on(arguments, scanned);
    float value = 0.0f;
    if (!rest || (rest->data()[-1] != 'm' && rest->data()[-1] != 'c') ||
        !is_whole_value(*rest, value)) {
        return false;
    }
    request.values.push_back({*rest, value});
    const int group = optind == scanned ? optind : optind - 1;
    // One call a byte at most, whatever a getopt_long does with a byte it refuses.
    for (std::size_t left = rest->size(); optind == group && left > 0; --left) {
        getopt_long(arguments.argc(), arguments.argv(), SHORT_OPTIONS, LONG_OPTIONS, nullptr);
    }
    return true;
}

std::string option_missing_its_argument(const DisguisedArguments& arguments) {
    if (optopt == ENCODING_OPTION) return "--encoding";
    return starts_long_option(arguments.element(optind - 1)) ? "--precision" : "-p";
}

}  // namespace

ParsedCommandLine parse_command_line(int argc, char* const* argv) {
    DisguisedArguments arguments(argc, argv);
    optind = 0;  // starts getopt_long afresh (glibc and MinGW-w64), for every call
    opterr = 0;  // the messages are the program's own
    Request request;
    int conversions = 0;
    std::optional<int> fraction_digits;
    std::string_view precision_written;
    bool help = false;
    bool version = false;
    // The first thing wrong is told; the scan goes on, so that an --encoding after it names the
    // set the message is written in, bound to its argument exactly as getopt_long binds it.
    std::optional<UsageError> error;
    const auto refuse = [&error](UsageError::Kind kind, std::string subject) {
        if (!error) error = UsageError{kind, std::move(subject)};
    };
    for (;;) {
        // glibc and MinGW-w64 take an optind of 0 to start afresh at 1.
        const int scanned = std::max(optind, 1);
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
                    refuse(UsageError::Kind::bad_precision, std::string(precision_written));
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
                    refuse(UsageError::Kind::missing_argument,
                           option_missing_its_argument(arguments));
                    break;
                }
                [[fallthrough]];
            default:
                if (took_joined_value(arguments, scanned, request, conversions)) break;
                if (refused_long_option(arguments) && !error) {
                    std::string candidates = candidates_for(arguments.element(optind - 1));
                    if (!candidates.empty()) {
                        error = UsageError{UsageError::Kind::ambiguous_option,
                                           arguments.element(optind - 1), std::move(candidates)};
                    }
                }
                refuse(UsageError::Kind::unknown_option, refused_option(arguments, scanned));
                break;
        }
    }
    // After "--" everything is a value.
    for (int i = optind; i < arguments.argc(); ++i) {
        request.values.push_back(arguments.value_argument(arguments.element(i)));
    }

    if (conversions > 1) refuse(UsageError::Kind::two_conversions, {});
    if (conversions == 0 && !request.values.empty()) {
        refuse(UsageError::Kind::value_without_conversion,
               std::string(request.values.front().text));
    }
    if (conversions == 0 && fraction_digits) {
        refuse(UsageError::Kind::precision_without_conversion, {});
    }
    if (error) {
        error->encoding = request.encoding;
        return *error;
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

}  // namespace caliber
