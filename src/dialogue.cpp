#include "dialogue.hpp"

#include <cstdint>
#include <string_view>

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

// The number is formatted straight into the output block.
void write_result(OutputBuffer& out, const ResultMessage& message, float result,
                  std::size_t (*format)(float, char*)) {
    out.write(message.before);
    out.commit(format(result, out.reserve(DISPLAY_CAPACITY)));
    out.write(message.after);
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

// One pass from the menu to the result. False when the dialogue is over.
bool converse_once(InputStream& in, OutputBuffer& out) {
    out.write(MENU);
    std::int32_t choice = 0;
    switch (read_choice(in, choice)) {
        case ReadOutcome::end_of_input:
            return false;
        case ReadOutcome::no_number:
            discard_rest_of_line(in);
            out.write(INVALID_CHOICE_NOTICE);
            return true;
        case ReadOutcome::number:
            break;
    }
    float value = 0.0f;
    if (choice == 1) {
        if (!prompt_for_value(in, out, CALIBER_PROMPT, value)) return false;
        write_result(out, DIAMETER_RESULT_PARTS, caliber_to_diameter(value), format_diameter);
    } else if (choice == 2) {
        if (!prompt_for_value(in, out, DIAMETER_PROMPT, value)) return false;
        write_result(out, CALIBER_RESULT_PARTS, diameter_to_caliber(value), format_caliber);
    } else {
        out.write(INVALID_CHOICE_NOTICE);
    }
    return true;
}

}  // namespace

ExitStatus run_dialogue(ByteSource& input, ByteSink& output, LineEnding line_ending) {
    OutputBuffer out(output, line_ending);
    FlushingSource flushing_input(input, out);
    InputStream in(flushing_input);
    out.write(BANNER);
    while (!out.failed() && converse_once(in, out)) {
    }
    out.flush();
    return out.failed() ? ExitStatus::output_failed : ExitStatus::success;
}

}  // namespace caliber
