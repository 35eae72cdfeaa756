#include "dialogue/dialogue.hpp"

#include <cstdint>
#include <string_view>

#include "dialogue/dialogue_passes.hpp"
#include "stream/flushing_source.hpp"
#include "stream/in_place_parsing.hpp"
#include "stream/input_stream.hpp"
#include "stream/stream_reading.hpp"
#include "texts/text_set.hpp"

namespace caliber {

namespace {

// A result between the texts around it; the number is formatted straight into the output
// block.
void write_result(OutputBuffer& out, std::string_view before, float result,
                  std::size_t (*display)(float, char*), std::string_view after) {
    out.write(before);
    out.commit(display(result, out.reserve(DISPLAY_CAPACITY)));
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

// A pass whose entries were both buffered, from the value prompt to the next menu, in two
// joined texts and the number. Inline with the conversion and display named, so the calls are
// direct.
inline void write_ordinary_pass(OutputBuffer& out, const DialoguePass& pass, float result,
                                std::size_t (*display)(float, char*)) {
    write_result(out, pass.prompt_and_result_before, result, display, pass.result_after_and_menu);
}

// The common pass, taken whenever both of its entries are already buffered. The output is the
// general pass's, byte for byte. False, with nothing read or written, for anything else.
bool converse_in_place(InputStream& in, OutputBuffer& out, const DialoguePasses& passes) {
    OrdinaryPass pass{};
    if (!parse_ordinary_pass_in_place(in.buffered(), pass)) return false;
    in.consume_to(pass.end);
    if (pass.choice == 1) {
        write_ordinary_pass(out, passes.caliber_to_diameter(), caliber_to_diameter(pass.value),
                            format_tenths);
    } else {
        write_ordinary_pass(out, passes.diameter_to_caliber(), diameter_to_caliber(pass.value),
                            format_units);
    }
    return true;
}

// One pass from the choice to the result and the next menu, for any entries. False when the
// dialogue is over.
bool converse_once(InputStream& in, OutputBuffer& out, const TextSet& texts,
                   const DialoguePasses& passes) {
    std::int32_t choice = 0;
    switch (read_choice(in, choice)) {
        case ReadOutcome::end_of_input:
            return false;
        case ReadOutcome::no_number:
            discard_rest_of_line(in);
            out.write(texts[Text::invalid_choice_notice]);
            out.write(texts[Text::menu]);
            return true;
        case ReadOutcome::number:
            break;
    }
    if (choice == 1 || choice == 2) {
        const DialoguePass& pass =
            choice == 1 ? passes.caliber_to_diameter() : passes.diameter_to_caliber();
        float value = 0.0f;
        if (!prompt_for_value(in, out, pass.prompt, value)) return false;
        write_result(out, pass.result_before, pass.convert(value), pass.display, pass.result_after);
    } else {
        out.write(texts[Text::invalid_choice_notice]);
    }
    out.write(texts[Text::menu]);
    return true;
}

}  // namespace

ExitStatus run_dialogue(ByteSource& input, ByteSink& output, LineEnding line_ending,
                        const TextSet& texts, std::size_t output_block_size) {
    const DialoguePasses passes(texts);
    OutputBuffer out(output, line_ending, output_block_size);
    // The dialogue always flushes before it reads: it cannot tell whether a person is typing.
    FlushingSource flushing_input(input, out, true);
    InputStream in(flushing_input);
    out.write(texts[Text::banner]);
    out.write(texts[Text::menu]);
    while (!out.failed() &&
           (converse_in_place(in, out, passes) || converse_once(in, out, texts, passes))) {
    }
    out.flush();
    return out.failed() ? ExitStatus::failure : ExitStatus::success;
}

}  // namespace caliber
