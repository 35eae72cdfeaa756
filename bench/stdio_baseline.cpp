// The same dialogue written the plain stdio way, as the yardstick of the throughput benchmark:
// formatted reads with "%d" and "%f", printf with the result formats, fputs of the texts.
// It ends at the end of input; it assumes every entry is a number, as the benchmark's are.
//   stdio_baseline [long-double]
// With `long-double`, values are read with "%Lf" (x86-64 glibc: rounded once to a 64-bit
// significand), then narrowed to double and by the program's range rules: the program's own
// rounding chain through the C library's reader, for entries next to rounding boundaries,
// where "%f" (one rounding to float) would give other results.
#include <cstdio>
#include <cstring>

#include "number/conversion.hpp"
#include "number/float_narrowing.hpp"
#include "texts/shift_jis_texts.hpp"

int main(int argc, char** argv) {
    using namespace caliber;
    const bool long_double = argc > 1 && std::strcmp(argv[1], "long-double") == 0;
    const auto read_value = [long_double](float& value) {
        if (!long_double) return std::scanf("%f", &value) == 1;
        long double wide = 0;
        if (std::scanf("%Lf", &wide) != 1) return false;
        value = narrow_to_float(static_cast<double>(wide));
        return true;
    };
    std::fputs(BANNER.data(), stdout);
    for (;;) {
        std::fputs(MENU.data(), stdout);
        int choice = 0;
        if (std::scanf("%d", &choice) != 1) return 0;
        float value = 0.0f;
        if (choice == 1) {
            std::fputs(CALIBER_PROMPT.data(), stdout);
            if (!read_value(value)) return 0;
            std::printf(DIAMETER_RESULT.data(), static_cast<double>(caliber_to_diameter(value)));
        } else if (choice == 2) {
            std::fputs(DIAMETER_PROMPT.data(), stdout);
            if (!read_value(value)) return 0;
            std::printf(CALIBER_RESULT.data(), static_cast<double>(diameter_to_caliber(value)));
        } else {
            std::fputs(INVALID_CHOICE_NOTICE.data(), stdout);
        }
    }
}
