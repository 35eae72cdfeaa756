#include "stream/argument_value.hpp"

#include "number/decimal_to_float.hpp"
#include "stream/entry_grammar.hpp"

namespace caliber {

bool is_whole_value(std::string_view text, float& value) {
    // The argument is all there is: the grammar read straight from it, to its end. The input's
    // text rules need no second form here: a carriage return or a Ctrl+Z cannot continue a
    // value, so an argument that holds one is no value ("4\r5" is not 45), as is one with white
    // space around its value.
    const char* const end = text.data() + text.size();
    SpanCursor in(text.data(), end);
    DecimalEntry entry;
    if (read_value_entry(in, entry) != ReadOutcome::number || in.position() != end) return false;
    value = decimal_to_float(entry);
    return true;
}

}  // namespace caliber
