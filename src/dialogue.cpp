#include "dialogue.hpp"

#include <cstdint>
#include <string_view>

#include "byte_classes.hpp"
#include "conversion.hpp"
#include "display.hpp"
#include "entry_reading.hpp"
#include "input_stream.hpp"
#include "messages.hpp"
#include "value_reading.hpp"

namespace caliber {

namespace {

// Every read from the input may wait for the user, so the pending output goes out first: every
// prompt is on the screen before the program waits for its answer.
class FlushingSource final : public ByteSource {
  public:
    FlushingSource(ByteSource& source, OutputBuffer& output) : source_(source), output_(output) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        output_.flush();
        return source_.read(buffer, capacity);
    }

  private:
    ByteSource& source_;
    OutputBuffer& output_;
};

// A result between the texts around it; the number is formatted straight into the output
// block.
void write_result(OutputBuffer& out, std::string_view before, float result,
                  std::size_t (*format)(float, char*), std::string_view after) {
    out.write(before);
    out.commit(format(result, out.reserve(DISPLAY_CAPACITY)));
    out.write(after);
}

// Writes the prompt and reads a value, writing the prompt again after every line that does
// not start with a number. False at the end of input, or once nothing can be written (an
// endless stream of such lines must not keep the program running then).
bool prompt_for_value(InputStream& in, OutputBuffer& out, std::string_view prompt, float& value) {
    while (!out.failed()) {
        out.write(prompt);
        switch (read_value(in, value)) {
            case ReadOutcome::number:
                return true;
            case ReadOutcome::end_of_input:
                return false;
            case ReadOutcome::no_number:
                discard_rest_of_line(in);
                break;
        }
    }
    return false;
}

// The common pass, taken whenever both of its entries are already buffered: a choice of 1 or 2
// written as one digit, then a plain value. One scan of the buffered bytes reads both, and the
// pass is written as two texts and the number. The output is the general pass's, byte for
// byte. False, with nothing read or written, for anything else.
bool converse_in_place(InputStream& in, OutputBuffer& out) {
    const char* p = in.buffered_begin();
    const char* const end = in.buffered_end();
    while (is_white_space(*p)) ++p;  // the guard after the buffered bytes stops every scan
    const char choice = *p;
    if ((choice != '1' && choice != '2') || !is_white_space(p[1])) return false;
    p += 2;
    while (is_white_space(*p)) ++p;
    float value = 0.0f;
    const char* const value_end = parse_plain_value(p, end, value);
    if (value_end == nullptr) return false;
    in.consume_to(value_end);
    if (choice == '1') {
        const PassTexts& texts = CALIBER_TO_DIAMETER_PASS;
        write_result(out, texts.prompt_and_before, caliber_to_diameter(value), format_diameter,
                     texts.after_and_menu);
    } else {
        const PassTexts& texts = DIAMETER_TO_CALIBER_PASS;
        write_result(out, texts.prompt_and_before, diameter_to_caliber(value), format_caliber,
                     texts.after_and_menu);
    }
    return true;
}

// One pass from the choice to the result and the next menu, for any entries. False when the
// dialogue is over.
bool converse_once(InputStream& in, OutputBuffer& out) {
    std::int32_t choice = 0;
    switch (read_choice(in, choice)) {
        case ReadOutcome::end_of_input:
            return false;
        case ReadOutcome::no_number:
            discard_rest_of_line(in);
            out.write(INVALID_CHOICE_NOTICE);
            out.write(MENU);
            return true;
        case ReadOutcome::number:
            break;
    }
    float value = 0.0f;
    if (choice == 1) {
        if (!prompt_for_value(in, out, CALIBER_PROMPT, value)) return false;
        write_result(out, DIAMETER_RESULT_PARTS.before, caliber_to_diameter(value), format_diameter,
                     DIAMETER_RESULT_PARTS.after);
    } else if (choice == 2) {
        if (!prompt_for_value(in, out, DIAMETER_PROMPT, value)) return false;
        write_result(out, CALIBER_RESULT_PARTS.before, diameter_to_caliber(value), format_caliber,
                     CALIBER_RESULT_PARTS.after);
    } else {
        out.write(INVALID_CHOICE_NOTICE);
    }
    out.write(MENU);
    return true;
}

}  // namespace

ExitStatus run_dialogue(ByteSource& input, ByteSink& output, LineEnding line_ending,
                        std::size_t output_block_size) {
    OutputBuffer out(output, line_ending, output_block_size);
    FlushingSource flushing_input(input, out);
    InputStream in(flushing_input);
    out.write(BANNER);
    out.write(MENU);
    while (!out.failed() && (converse_in_place(in, out) || converse_once(in, out))) {
    }
    out.flush();
    return out.failed() ? ExitStatus::output_failed : ExitStatus::success;
}

}  // namespace caliber
