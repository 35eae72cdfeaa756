#pragma once

#include <string>
#include <string_view>

namespace caliber::reference {

// The whole dialogue written the plain way, as a second opinion on the program's: the input
// taken one byte at a time, values evaluated by the long division of
// long_division_evaluation.hpp, results shown by snprintf, and the texts written one by one.
// Returns everything the program writes for `input` (CR LF line ends where asked), up to the
// end of the input.
std::string reference_dialogue(std::string_view input, bool crlf);

}  // namespace caliber::reference
