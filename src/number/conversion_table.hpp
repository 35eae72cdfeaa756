#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "number/conversion.hpp"
#include "number/display.hpp"

// Every conversion the program offers, in one table: its arithmetic, the display of its result
// and how many digits that display has after the point. The dialogue, its passes, the filter
// and the command line all read it here; a new conversion is a new row, and its texts and its
// option where those are chosen.
namespace caliber {

// A conversion, by its row in the table.
enum class Conversion : std::size_t { to_mm, to_caliber };

using ConvertFunction = float (*)(float);
using DisplayFunction = std::size_t (*)(float, char*);

struct ConversionRow {
    Conversion conversion;
    ConvertFunction convert;
    // The result's display unless the user asks for another precision, the digits it writes
    // after the point, and how printf's format writes it: a result text marks the number's
    // place with that format.
    DisplayFunction display;
    int fraction_digits;
    std::string_view display_format;
};

inline constexpr ConversionRow CONVERSIONS[] = {
    {Conversion::to_mm, caliber_to_diameter, format_tenths, 1, "%.1f"},
    {Conversion::to_caliber, diameter_to_caliber, format_units, 0, "%.f"},
};
inline constexpr std::size_t CONVERSION_COUNT = std::size(CONVERSIONS);

consteval bool each_row_at_its_place() {
    for (std::size_t i = 0; i < CONVERSION_COUNT; ++i) {
        if (static_cast<std::size_t>(CONVERSIONS[i].conversion) != i) return false;
    }
    return true;
}
static_assert(each_row_at_its_place(), "a conversion is the index of its row");

constexpr const ConversionRow& conversion_row(Conversion conversion) {
    return CONVERSIONS[static_cast<std::size_t>(conversion)];
}

// A conversion's row as a type, so that code compiled for it calls its functions directly.
template <std::size_t Row>
using ConversionConstant = std::integral_constant<std::size_t, Row>;

// Calls `visit` with the ConversionConstant of `conversion` and returns what it returns: one
// copy of `visit` is compiled for each row, with no choice per value. The last row takes every
// conversion the others do not, since every Conversion has its row.
template <std::size_t Row = 0, class Visit>
constexpr decltype(auto) with_conversion(Conversion conversion, Visit visit) {
    if constexpr (Row + 1 == CONVERSION_COUNT) {
        return visit(ConversionConstant<Row>{});
    } else {
        if (static_cast<std::size_t>(conversion) == Row) return visit(ConversionConstant<Row>{});
        return with_conversion<Row + 1>(conversion, visit);
    }
}

}  // namespace caliber
