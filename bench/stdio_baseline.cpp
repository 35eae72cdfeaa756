// The same dialogue written the plain stdio way, as the yardstick of the throughput benchmark:
// formatted reads with "%d" and "%f", printf with the result formats, fputs of the texts.
// It ends at the end of input; it assumes every entry is a number, as the benchmark's are.
#include <cstdio>

#include "conversion.hpp"
#include "messages.hpp"

int main() {
    using namespace caliber;
    std::fputs(BANNER.data(), stdout);
    for (;;) {
        std::fputs(MENU.data(), stdout);
        int choice = 0;
        if (std::scanf("%d", &choice) != 1) return 0;
        float value = 0.0f;
        if (choice == 1) {
            std::fputs(CALIBER_PROMPT.data(), stdout);
            if (std::scanf("%f", &value) != 1) return 0;
            std::printf(DIAMETER_RESULT.data(), static_cast<double>(caliber_to_diameter(value)));
        } else if (choice == 2) {
            std::fputs(DIAMETER_PROMPT.data(), stdout);
            if (std::scanf("%f", &value) != 1) return 0;
            std::printf(CALIBER_RESULT.data(), static_cast<double>(diameter_to_caliber(value)));
        } else {
            std::fputs(INVALID_CHOICE_NOTICE.data(), stdout);
        }
    }
}
