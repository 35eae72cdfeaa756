// The yardstick of the filter benchmark, a plain fast filter from well-known parts: reads the
// whole input, parses each token with fast_float into a float, multiplies it by the float
// constant (or divides by it, with `--to-caliber`), formats the result with std::to_chars
// (fixed, one digit, or none for calibers) into one buffer and writes that once. It rounds
// differently from caliber (it is only timed, never compared).
//   reference_filter [--to-caliber]
#include <fast_float/fast_float.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace {

bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

int main(int argc, char** argv) {
    const bool to_caliber = argc > 1 && std::strcmp(argv[1], "--to-caliber") == 0;
    std::string input;
    char block[1 << 16];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
        if (got < 0) return 1;
        if (got == 0) break;
        input.append(block, static_cast<std::size_t>(got));
    }
    // Each token gives at most its own length plus the point, a digit, a sign and a line feed
    // beyond what it held; std::to_chars reports any shortfall.
    std::string output(input.size() * 2 + 64, '\0');
    char* out = output.data();
    char* const out_end = output.data() + output.size();
    const char* p = input.data();
    const char* const end = p + input.size();
    constexpr float MM_PER_CALIBER = 0.254f;
    while (p != end) {
        while (p != end && is_space(*p)) ++p;
        if (p == end) break;
        float value = 0.0f;
        const auto parsed = fast_float::from_chars(p, end, value);
        if (parsed.ec != std::errc()) return 1;
        p = parsed.ptr;
        const float result = to_caliber ? value / MM_PER_CALIBER : value * MM_PER_CALIBER;
        const auto formatted = std::to_chars(out, out_end, static_cast<double>(result),
                                             std::chars_format::fixed, to_caliber ? 0 : 1);
        if (formatted.ec != std::errc()) return 1;
        out = formatted.ptr;
        *out++ = '\n';
    }
    const std::size_t size = static_cast<std::size_t>(out - output.data());
    return ::write(STDOUT_FILENO, output.data(), size) == static_cast<ssize_t>(size) ? 0 : 1;
}
