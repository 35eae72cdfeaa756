#include "dialogue/dialogue.hpp"

#include <cstdint>
#include <string_view>

#include "dialogue/dialogue_passes.hpp"
#include "number/conversion_table.hpp"
#include "stream/in_place_parsing.hpp"
#include "stream/input_stream.hpp"
#include "stream/output_first_source.hpp"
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

// The common pass, taken whenever both of its entries are already buffered: from the value
// prompt to the next menu, in two joined texts and the number, with the conversion and the
// display of its row called directly. The output is the general pass's, byte for byte. False,
// with nothing read or written, for anything else.
bool converse_in_place(InputStream& in, OutputBuffer& out, const DialoguePasses& passes) {
    OrdinaryPass pass{};
    if (!parse_ordinary_pass_in_place(in.buffered(), ONE_DIGIT_MENU_CHOICES, pass)) return false;
    in.consume_to(pass.end);
    return with_conversion(conversion_of_choice(pass.choice), [&](auto row) {
        constexpr ConversionRow ROW = CONVERSIONS[decltype(row)::value];
        const DialoguePass& texts = passes.of(ROW.conversion);
        write_result(out, texts.prompt_and_result_before, ROW.convert(pass.value), ROW.display,
                     texts.result_after_and_menu);
        return true;
    });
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
    if (is_menu_choice(choice)) {
        const DialoguePass& pass = passes.of(conversion_of_choice(choice));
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

ExitStatus run_dialogue(ByteSource& input, ByteSink& output, const TextSet& texts,
                        std::size_t output_block_size) {
    const DialoguePasses passes(texts);
    OutputBuffer out(output, output_block_size);
    // The dialogue always flushes before it reads: it cannot tell whether a person is typing.
    OutputFirstSource flushing_input(input, out, true);
    InputStream in(flushing_input);
    out.write(texts[Text::banner]);
    out.write(texts[Text::menu]);
    while (!out.failed() &&
           (converse_in_place(in, out, passes) || converse_once(in, out, texts, passes))) {
    }
    out.flush();
    return status_of_work(out.failed());
}

}  // namespace caliber
