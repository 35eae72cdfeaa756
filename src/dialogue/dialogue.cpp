#include "dialogue/dialogue.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "dialogue/dialogue_passes.hpp"
#include "number/conversion_table.hpp"
#include "number/display.hpp"
#include "stream/input_stream.hpp"
#include "stream/ordinary_pass.hpp"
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

// The texts of the common pass as the output buffer writes them: for each conversion, those
// before its number and those after it, up to the next menu.
struct PreparedPasses {
    PreparedPasses(const DialoguePasses& passes, const OutputBuffer& out) {
        for (std::size_t row = 0; row < CONVERSION_COUNT; ++row) {
            const DialoguePass& pass = passes.of(static_cast<Conversion>(row));
            before[row] = out.as_written(pass.prompt_and_result_before);
            after[row] = out.as_written(pass.result_after_and_menu);
            max_size =
                std::max(max_size, before[row].size() + DISPLAY_CAPACITY + after[row].size());
        }
    }
    std::string before[CONVERSION_COUNT];
    std::string after[CONVERSION_COUNT];
    std::size_t max_size = 0;  // the room of the longest pass
};

char* copy_text(char* p, const std::string& text) {
    return std::copy_n(text.data(), text.size(), p);
}

// A common pass written at `p`, where there is room for the longest: from the value prompt to
// the next menu, two texts and the number, with the conversion and the display of its row
// called directly. The output is the general pass's, byte for byte.
char* write_common_pass(char* p, const PreparedPasses& texts, const OrdinaryPass& pass) {
    return with_conversion(conversion_of_choice(pass.choice), [&](auto row) {
        constexpr std::size_t ROW = decltype(row)::value;
        // The number first, in its place after the text before it: so that no value lives across
        // the copies' calls. Its stores may reach past it, where the text after it goes next.
        char* const number = p + texts.before[ROW].size();
        char* const after =
            number + CONVERSIONS[ROW].display(CONVERSIONS[ROW].convert(pass.value), number);
        copy_text(p, texts.before[ROW]);
        return copy_text(after, texts.after[ROW]);
    });
}

// Common passes for as long as they come in their quickest form, both entries buffered, read
// and written in one run through local pointers. False, with nothing read or written, where
// the first is not so.
bool converse_quickly(InputStream& in, OutputBuffer& out, const PreparedPasses& texts) {
    const char* const start = in.buffered().begin;
    const char* next = start;
    out.write_in_place_while(texts.max_size, [&](char* p) -> char* {
        OrdinaryPass pass;
        if (!read_ordinary_pass_quickly(next, ONE_DIGIT_MENU_CHOICES, pass)) return nullptr;
        next = pass.end;
        return write_common_pass(p, texts, pass);
    });
    in.consume_to(next);
    return next != start;
}

// A common pass in any other form, both entries buffered, read in place by the grammar. False,
// with nothing read or written, for anything else.
bool converse_in_place(InputStream& in, OutputBuffer& out, const PreparedPasses& texts) {
    OrdinaryPass pass{};
    if (!parse_ordinary_pass_in_place(in.buffered(), ONE_DIGIT_MENU_CHOICES, pass)) return false;
    in.consume_to(pass.end);
    char* const p = out.reserve(texts.max_size);
    out.commit(static_cast<std::size_t>(write_common_pass(p, texts, pass) - p));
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
    const PreparedPasses prepared(passes, out);
    // The dialogue always flushes before it reads: it cannot tell whether a person is typing.
    OutputFirstSource flushing_input(input, out, true);
    InputStream in(flushing_input);
    out.write(texts[Text::banner]);
    out.write(texts[Text::menu]);
    while (!out.failed() &&
           (converse_quickly(in, out, prepared) || converse_in_place(in, out, prepared) ||
            converse_once(in, out, texts, passes))) {
    }
    out.flush();
    return status_of_work(out.failed());
}

}  // namespace caliber
