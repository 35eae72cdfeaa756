// The command line as getopt_long and the program's own rules read it, argv in, request or
// error out.
#include "command_line/command_line.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace caliber {
namespace {

// Each kind of error and action by a name of its own: a kind added without one fails the build
// (-Wswitch), and none depends on the order of the enumerations.
const char* name_of(UsageError::Kind kind) {
    switch (kind) {
        case UsageError::Kind::unknown_option:
            return "unknown option";
        case UsageError::Kind::ambiguous_option:
            return "ambiguous option";
        case UsageError::Kind::missing_argument:
            return "missing argument";
        case UsageError::Kind::two_conversions:
            return "two conversions";
        case UsageError::Kind::value_without_conversion:
            return "value without conversion";
        case UsageError::Kind::precision_without_conversion:
            return "precision without conversion";
        case UsageError::Kind::bad_precision:
            return "bad precision";
    }
    return "?";
}

const char* name_of(Request::Action action) {
    switch (action) {
        case Request::Action::dialogue:
            return "dialogue";
        case Request::Action::help:
            return "help";
        case Request::Action::version:
            return "version";
        case Request::Action::convert:
            return "convert";
    }
    return "?";
}

// Parses the arguments after the program's name and describes the result in one line.
std::string parsed(const std::vector<const char*>& arguments) {
    std::vector<std::string> storage = {"caliber"};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const ParsedCommandLine result =
        parse_command_line(static_cast<int>(storage.size()), argv.data());
    std::ostringstream description;
    if (const auto* error = std::get_if<UsageError>(&result)) {
        description << "error: " << name_of(error->kind);
        if (!error->subject.empty()) description << " " << error->subject;
        if (!error->candidates.empty()) description << " (" << error->candidates << ")";
        if (error->encoding) description << " in [" << *error->encoding << "]";
        return description.str();
    }
    const Request& request = std::get<Request>(result);
    description << name_of(request.action);
    if (request.action == Request::Action::convert) {
        description << (request.conversion == Conversion::to_mm ? " to-mm" : " to-caliber") << " "
                    << request.fraction_digits;
        if (request.values.empty()) description << " filter";
        // Each value as written, and what it evaluated to where it is one.
        for (const ValueArgument& value : request.values) {
            description << " [" << value.text;
            if (value.value) description << "=" << *value.value;
            description << "]";
        }
    }
    if (request.encoding) description << " encoding [" << *request.encoding << "]";
    return description.str();
}

TEST(CommandLine, ReadsEveryOptionAndItsForms) {
    EXPECT_EQ(parsed({}), "dialogue");
    EXPECT_EQ(parsed({"--encoding=UTF-8"}), "dialogue encoding [UTF-8]");
    EXPECT_EQ(parsed({"--encoding", "EUC-JP"}), "dialogue encoding [EUC-JP]");
    EXPECT_EQ(parsed({"-h"}), "help");
    EXPECT_EQ(parsed({"--help"}), "help");
    EXPECT_EQ(parsed({"--he"}), "help");  // an unambiguous abbreviation, as GNU programs take
    EXPECT_EQ(parsed({"--version"}), "version");
    EXPECT_EQ(parsed({"-V"}), "version");
    // An empty name is given, and names no character set: the platform refuses it.
    EXPECT_EQ(parsed({"--encoding="}), "dialogue encoding []");
    EXPECT_EQ(parsed({"--help", "--version"}), "help");
    EXPECT_EQ(parsed({"-m"}), "convert to-mm 1 filter");
    EXPECT_EQ(parsed({"--to-caliber"}), "convert to-caliber 0 filter");
    EXPECT_EQ(parsed({"-m", "45", "0.5"}), "convert to-mm 1 [45=45] [0.5=0.5]");
    EXPECT_EQ(parsed({"45", "--to-mm", "7"}), "convert to-mm 1 [45=45] [7=7]");
    EXPECT_EQ(parsed({"-c", "-p", "3", "1"}), "convert to-caliber 3 [1=1]");
    EXPECT_EQ(parsed({"-cp9"}), "convert to-caliber 9 filter");
    EXPECT_EQ(parsed({"-m", "--precision=0"}), "convert to-mm 0 filter");
    EXPECT_EQ(parsed({"-m", "--precision", "9", "--encoding=CP932"}),
              "convert to-mm 9 filter encoding [CP932]");
    EXPECT_EQ(parsed({"-m", "-p", "1", "-p", "2"}), "convert to-mm 2 filter");
}

TEST(CommandLine, KeepsNegativeValuesFromBeingTakenForOptions) {
    EXPECT_EQ(parsed({"-m", "-45"}), "convert to-mm 1 [-45=-45]");
    EXPECT_EQ(parsed({"-45", "-c", "-.5", "-1e3", "-INF", "-NAN"}),
              "convert to-caliber 0 [-45=-45] [-.5=-0.5] [-1e3=-1000] [-INF=-inf] [-NAN=-nan]");
    // Only what is wholly a value: the rest still reads as options (a refused letter comes with
    // the rest of its group, of which the message shows the first character).
    EXPECT_EQ(parsed({"-m", "-45x"}), "error: unknown option -45x");
    EXPECT_EQ(parsed({"-m", "-inf"}), "error: unknown option -inf");
    // An option's argument is taken as written, negative or not.
    EXPECT_EQ(parsed({"-m", "-p", "-1"}), "error: bad precision -1");
    EXPECT_EQ(parsed({"-m", "--encoding", "-5"}), "convert to-mm 1 filter encoding [-5]");
    // "--" ends the options.
    EXPECT_EQ(parsed({"-m", "--", "-45", "-m", "--help"}),
              "convert to-mm 1 [-45=-45] [-m] [--help]");
    EXPECT_EQ(parsed({"-m", "-"}), "convert to-mm 1 [-]");
}

// A conversion joined to what is wholly a value is that conversion and that value, in both
// forms of the option; anything else joined to it is still refused.
TEST(CommandLine, TakesAConversionJoinedToItsValue) {
    struct Case {
        std::vector<const char*> arguments;
        std::string parsed;
    };
    const Case cases[] = {
        {{"-m45"}, "convert to-mm 1 [45=45]"},
        {{"-c11.43", "0.381"}, "convert to-caliber 0 [11.43=11.43] [0.381=0.381]"},
        {{"-m-45", "-p", "2"}, "convert to-mm 2 [-45=-45]"},
        {{"-m+INF"}, "convert to-mm 1 [+INF=inf]"},
        {{"-m.5e1"}, "convert to-mm 1 [.5e1=5]"},
        {{"--to-mm=45", "100"}, "convert to-mm 1 [45=45] [100=100]"},
        {{"--to-c=-11.43"}, "convert to-caliber 0 [-11.43=-11.43]"},
        {{"-mp3", "45"}, "convert to-mm 3 [45=45]"},
        {{"-m45x"}, "error: unknown option -45x"},
        {{"-me5"}, "error: unknown option -e5"},
        {{"-h45"}, "error: unknown option -45"},
        {{"--to-mm=x"}, "error: unknown option --to-mm=x"},
        {{"--help=45"}, "error: unknown option --help=45"},
        {{"-cm45"}, "error: two conversions"},
        {{"-m45", "--to-c=1"}, "error: two conversions"},
    };
    for (const Case& c : cases) EXPECT_EQ(parsed(c.arguments), c.parsed) << c.parsed;
}

TEST(CommandLine, RefusesWhatItCannotDo) {
    EXPECT_EQ(parsed({"45"}), "error: value without conversion 45");
    EXPECT_EQ(parsed({"foo"}), "error: value without conversion foo");
    EXPECT_EQ(parsed({"-45"}), "error: value without conversion -45");
    EXPECT_EQ(parsed({"--", "-m"}), "error: value without conversion -m");
    EXPECT_EQ(parsed({"-x"}), "error: unknown option -x");
    EXPECT_EQ(parsed({"-mx"}), "error: unknown option -x");
    EXPECT_EQ(parsed({"-\xC3\xA9"}), "error: unknown option -\xC3\xA9");  // -é
    EXPECT_EQ(parsed({"-mh\xC3\xA9x"}), "error: unknown option -\xC3\xA9x");
    EXPECT_EQ(parsed({"--foo=1"}), "error: unknown option --foo=1");
    // An abbreviation of more than one option names them all.
    EXPECT_EQ(parsed({"--to"}), "error: ambiguous option --to (--to-mm --to-caliber)");
    EXPECT_EQ(parsed({"-m", "--t=1"}), "error: ambiguous option --t=1 (--to-mm --to-caliber)");
    EXPECT_EQ(parsed({"--to-", "--x"}), "error: ambiguous option --to- (--to-mm --to-caliber)");
    EXPECT_EQ(parsed({"--x", "--to"}), "error: unknown option --x");
    EXPECT_EQ(parsed({"--toc"}), "error: unknown option --toc");
    EXPECT_EQ(parsed({"--help=yes"}), "error: unknown option --help=yes");
    EXPECT_EQ(parsed({"--version=2"}), "error: unknown option --version=2");
    EXPECT_EQ(parsed({"-c", "--precision=-1"}), "error: bad precision -1");
    EXPECT_EQ(parsed({"-m", "-c"}), "error: two conversions");
    EXPECT_EQ(parsed({"-m", "--to-mm"}), "error: two conversions");
    EXPECT_EQ(parsed({"-p", "3"}), "error: precision without conversion");
    EXPECT_EQ(parsed({"--help", "-p", "3"}), "error: precision without conversion");
    EXPECT_EQ(parsed({"-m", "-p", "10"}), "error: bad precision 10");
    EXPECT_EQ(parsed({"-m", "--precision="}), "error: bad precision");
    EXPECT_EQ(parsed({"-m", "-p", "x"}), "error: bad precision x");
    EXPECT_EQ(parsed({"-m", "-p"}), "error: missing argument -p");
    EXPECT_EQ(parsed({"-m", "--precision"}), "error: missing argument --precision");
    EXPECT_EQ(parsed({"--encoding"}), "error: missing argument --encoding");
}

// A wrong command line is reported in the encoding it names, wherever that stands before "--"
// and in whatever form getopt_long would take it.
TEST(CommandLine, TellsTheEncodingOfAWrongCommandLine) {
    EXPECT_EQ(parsed({"-x", "--encoding=UTF-8"}), "error: unknown option -x in [UTF-8]");
    EXPECT_EQ(parsed({"--enc", "EUC-JP", "-x"}), "error: unknown option -x in [EUC-JP]");
    EXPECT_EQ(parsed({"--e=UTF-16", "45"}), "error: value without conversion 45 in [UTF-16]");
    EXPECT_EQ(parsed({"--encoding=UTF-8", "--encoding=", "-x"}), "error: unknown option -x in []");
    EXPECT_EQ(parsed({"-x", "--", "--encoding=UTF-8"}), "error: unknown option -x");
    EXPECT_EQ(parsed({"-x", "--encodings=UTF-8"}), "error: unknown option -x");
    // An option's argument is not an option, however it is spelt.
    EXPECT_EQ(parsed({"-m", "-p", "--encoding=UTF-16", "45"}),
              "error: bad precision --encoding=UTF-16");
    EXPECT_EQ(parsed({"-mp", "--encoding=UTF-16"}), "error: bad precision --encoding=UTF-16");
    EXPECT_EQ(parsed({"-m", "--pre", "--enc", "UTF-16"}), "error: bad precision --enc");
    EXPECT_EQ(parsed({"--encoding", "--encoding=UTF-8", "-x"}),
              "error: unknown option -x in [--encoding=UTF-8]");
    EXPECT_EQ(parsed({"-xp", "--encoding=UTF-8"}), "error: unknown option -xp");
    EXPECT_EQ(parsed({"-m", "-p", "9", "--encoding", "-p", "-x"}),
              "error: unknown option -x in [-p]");
}

}  // namespace
}  // namespace caliber
