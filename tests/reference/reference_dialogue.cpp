/*
 * Plays the whole dialogue over a complete input and returns the text it should print. The input
 * is first cut and filtered, then one Reader moves through it, shared by the choice and value
 * readers, so what one leaves unread the next one sees. Values are evaluated by the long division,
 * converted in single precision and put into the result messages. The dialogue ends when the input
 * runs out where a choice or a value is due.
 */
#include "reference_dialogue.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "long_division_evaluation.hpp"
#include "texts/shift_jis_texts.hpp"

namespace caliber::reference {

namespace {

// The input after the text rules: up to the first Ctrl+Z, without carriage returns.
std::string text_of(std::string_view input) {
    std::string text;
    // With no Ctrl+Z, find gives npos and substr keeps the whole input.
    for (const char c : input.substr(0, input.find('\x1A'))) {
        if (c != '\r') text.push_back(c);
    }
    return text;
}

class Reader {
  public:
    explicit Reader(std::string text) : text_(std::move(text)) {}

    bool at_end() const { return next_ == text_.size(); }
    char peek() const { return at_end() ? '\0' : text_[next_]; }
    bool take(char c) {
        if (at_end() || text_[next_] != c) return false;
        ++next_;
        return true;
    }
    // Leaves digit and the position untouched when the next character is not a digit.
    bool take_digit(char& digit) {
        if (at_end() || text_[next_] < '0' || text_[next_] > '9') return false;
        digit = text_[next_++];
        return true;
    }
    // False at the end of the input.
    bool skip_white_space() {
        while (!at_end() && (text_[next_] == ' ' || (text_[next_] >= 9 && text_[next_] <= 13))) {
            ++next_;
        }
        return !at_end();
    }
    void discard_rest_of_line() {
        while (!at_end() && text_[next_] != '\n') ++next_;
        take('\n');
    }

  private:
    std::string text_;
    std::size_t next_ = 0;
};

enum class Read { number, no_number, end };

// Consumes only the number, so "1 45" leaves 45 on the line for the value prompt. A sign without
// digits is consumed and counts as no number.
Read read_choice(Reader& in, std::int32_t& choice) {
    if (!in.skip_white_space()) return Read::end;
    const bool negative = in.take('-');
    if (!negative) in.take('+');
    // Unsigned, so that overlong entries wrap modulo 2^32 without undefined behavior: 4294967297
    // is read as 1, and so is -4294967295.
    std::uint32_t value = 0;
    bool any = false;
    for (char digit = 0; in.take_digit(digit); any = true) {
        value = value * 10 + static_cast<std::uint32_t>(digit - '0');
    }
    if (!any) return Read::no_number;
    choice = static_cast<std::int32_t>(negative ? 0u - value : value);
    return Read::number;
}

Read read_value(Reader& in, float& value) {
    if (!in.skip_white_space()) return Read::end;
    std::string entry;
    if (in.peek() == '+' || in.peek() == '-') {
        entry.push_back(in.peek());
        in.take(in.peek());
        // The words are accepted only after a sign, in capitals. A mismatch partway, as in "+IN5",
        // returns no number with the matching letters already consumed; the caller then drops the
        // rest of the line.
        for (const char* word : {"INF", "NAN"}) {
            if (in.peek() != word[0]) continue;
            for (const char* c = word; *c != '\0'; ++c) {
                if (!in.take(*c)) return Read::no_number;
            }
            value = long_division_entry_to_float(entry + word);
            return Read::number;
        }
    }
    bool any_digit = false;
    bool point = false;
    // A second point ends the number: "1.2.3" gives 1.2 and leaves ".3" for the next choice.
    for (;;) {
        char digit = 0;
        if (in.take_digit(digit)) {
            entry.push_back(digit);
            any_digit = true;
        } else if (!point && in.take('.')) {
            entry.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    if (!any_digit) return Read::no_number;
    // An exponent mark without digits is still consumed, and "5e" evaluates as 5 because the
    // exponent stays 0.
    if (in.take('e') || in.take('E')) {
        entry.push_back('e');
        if (in.peek() == '+' || in.peek() == '-') {
            entry.push_back(in.peek());
            in.take(in.peek());
        }
        for (char digit = 0; in.take_digit(digit);) entry.push_back(digit);
    }
    value = long_division_entry_to_float(entry);
    return Read::number;
}

std::string shown(float value, int fraction_digits) {
    if (std::isnan(value)) return std::signbit(value) ? "-NAN" : "+NAN";
    if (std::isinf(value)) return std::signbit(value) ? "-INF" : "+INF";
    // Ample room: the largest float has 39 digits before the point. Widening to double is exact,
    // so the only rounding here is to the requested digits.
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", fraction_digits, static_cast<double>(value));
    return text;
}

// The result message with the number in place of its one conversion.
std::string result(std::string_view format, std::string_view conversion,
                   const std::string& number) {
    std::string text(format);
    return text.replace(text.find(conversion), conversion.size(), number);
}

constexpr float FACTOR = 4261413.0f / 16777216.0f;  // exact: 0.254 to the nearest float

}  // namespace

std::string reference_dialogue(std::string_view input, bool crlf) {
    Reader in(text_of(input));
    std::string out(BANNER);
    for (;;) {
        out += MENU;
        std::int32_t choice = 0;
        const Read read = read_choice(in, choice);
        // Tested before the notice, so input that ends here leaves the menu as the last output.
        if (read == Read::end) break;
        if (read == Read::no_number) in.discard_rest_of_line();
        // A number other than 1 or 2 does not discard its line: "3 1" prints the notice, then
        // takes 1 as the next choice.
        if (read == Read::no_number || (choice != 1 && choice != 2)) {
            out += INVALID_CHOICE_NOTICE;
            continue;
        }
        float value = 0.0f;
        Read value_read = Read::no_number;
        // An unreadable value repeats the same prompt and keeps the choice, without going back to
        // the menu.
        while (value_read == Read::no_number) {
            out += choice == 1 ? CALIBER_PROMPT : DIAMETER_PROMPT;
            value_read = read_value(in, value);
            if (value_read == Read::no_number) in.discard_rest_of_line();
        }
        if (value_read == Read::end) break;
        // A NaN keeps its sign: the hardware's choice for a NaN result is not fixed.
        if (choice == 1) {
            // An entry of 45 gives about 11.43, shown as 11.4.
            const float diameter = std::isnan(value) ? value : value * FACTOR;
            out += result(DIAMETER_RESULT, "%.1f", shown(diameter, 1));
        } else {
            const float caliber = std::isnan(value) ? value : value / FACTOR;
            out += result(CALIBER_RESULT, "%.f", shown(caliber, 0));
        }
    }
    if (!crlf) return out;
    // Line ends are expanded once over the finished output, so the code above deals in plain
    // newlines only.
    std::string with_crlf;
    for (const char c : out) {
        if (c == '\n') with_crlf.push_back('\r');
        with_crlf.push_back(c);
    }
    return with_crlf;
}

}  // namespace caliber::reference
