#pragma once

#include <optional>
#include <string>
#include <string_view>

// The C library's iconv, what the program's own texts and conversions are held against.
namespace caliber::reference {

// `text` converted whole from `from` to `to`, or nothing where iconv has no such converter or
// cannot convert all of it.
std::optional<std::string> iconv_converted(std::string_view text, const char* to, const char* from);

}  // namespace caliber::reference
