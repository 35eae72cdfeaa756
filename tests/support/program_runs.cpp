/*
 * Runs the program's value reader, dialogue and conversions on strings in memory. Input comes
 * through a StringSource or as ready-made arguments, and what the program writes is gathered in
 * StringSinks local to each call, so runs share no output.
 */
#include "support/program_runs.hpp"

#include "dialogue/dialogue.hpp"
#include "stream/argument_value.hpp"
#include "stream/input_stream.hpp"
#include "support/string_streams.hpp"

namespace caliber::testing {

ValueRead read_value_from(std::string_view text, std::size_t chunk) {
    StringSource source(text, chunk);
    InputStream in(source);
    ValueRead result{ReadOutcome::end_of_input, 0.0f, {}};
    result.outcome = read_value(in, result.value);
    // Peeking before each advance keeps the first byte that read_value left unread; the int tells
    // END apart from byte values.
    for (int c = in.peek(); c != InputStream::END; in.advance(), c = in.peek()) {
        result.rest.push_back(static_cast<char>(c));
    }
    return result;
}

ProgramRun run_dialogue_on(std::string_view input, std::size_t chunk, LineEnding line_ending,
                           std::size_t output_block_size, const TextSet& texts) {
    StringSource source(input, chunk);
    StringSink output(line_ending);
    const ExitStatus status = run_dialogue(source, output, texts, output_block_size);
    return {status, output.text, {}};
}

MessageOutput shift_jis_messages(ByteSink& errors) {
    // Static, so the one reader passed for all three roles outlives this call.
    static const ShiftJisText shift_jis;
    return {errors, SHIFT_JIS_TEXTS, shift_jis, shift_jis, shift_jis};
}

ProgramRun run_filter_on(std::string_view input, const ConversionSettings& settings,
                         std::size_t chunk, LineEnding line_ending) {
    StringSource source(input, chunk);
    StringSink output(line_ending);
    // A sink of its own keeps messages out of the converted output.
    StringSink errors(line_ending);
    const ExitStatus status = filter_values(source, settings, output, shift_jis_messages(errors),
                                            false, OutputBuffer::MIN_BLOCK_SIZE);
    return {status, output.text, errors.text};
}

ProgramRun run_convert_values_on(const std::vector<std::string_view>& values,
                                 const ConversionSettings& settings) {
    std::vector<ValueArgument> arguments;
    for (const std::string_view text : values) {
        float value = 0.0f;
        // A refused text stays in the list with no value, so order and count match the input:
        // "1.5", "2x" become 1.5 and nullopt. The condition runs first, filling the value before
        // it is copied.
        arguments.push_back(
            {text, is_whole_value(text, value) ? std::optional(value) : std::nullopt});
    }
    StringSink output;
    StringSink errors;
    const ExitStatus status =
        convert_values(arguments, settings, output, shift_jis_messages(errors));
    return {status, output.text, errors.text};
}

}  // namespace caliber::testing
