/*
 * Converts a whole string in one pass through iconv, and gives nothing when the converter cannot
 * be opened or either the conversion or its final flush fails.
 */
#include "reference/iconv_oracle.hpp"

#include <iconv.h>

namespace caliber::reference {

std::optional<std::string> iconv_converted(std::string_view text, const char* to,
                                           const char* from) {
    const iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string in(text);
    // Room for any of the program's conversions: four bytes a byte, and a byte-order mark.
    std::string out(in.size() * 4 + 16, '\0');
    char* in_ptr = in.data();
    char* out_ptr = out.data();
    std::size_t in_left = in.size();
    std::size_t out_left = out.size();
    // The second call, without input, writes whatever a stateful set needs to return to its
    // initial state; it must come before out_left is used to trim the result.
    const bool converted =
        iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<std::size_t>(-1) &&
        iconv(converter, nullptr, nullptr, &out_ptr, &out_left) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    if (!converted) return std::nullopt;
    out.resize(out.size() - out_left);
    return out;
}

}  // namespace caliber::reference
