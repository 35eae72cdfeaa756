#pragma once

#include <string_view>

// What the shells' completions of --encoding ask: which of the character sets iconv knows the
// program accepts. iconv has no way to list its sets, and `iconv -l` lists some 1,200 names,
// most of which cannot hold the program's texts; trying each in a program of its own would keep
// the user waiting seconds, so the completion hands them all to one run of the program.
namespace caliber {

// The one argument that asks for this, and that no user types: it is no option of the program's
// and shows in neither --help nor the manual page.
inline constexpr std::string_view ACCEPTED_CHARSETS_ARGUMENT = "--accepted-encodings";

// Reads names, one a line, from standard input and writes those that --encoding accepts, one a
// line and in the same order, to standard output. The exit status is 0, or 1 where reading or
// writing failed, with the system's reason on standard error.
int write_accepted_charsets();

}  // namespace caliber
