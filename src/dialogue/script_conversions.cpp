#include "dialogue/script_conversions.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "number/byte_classes.hpp"
#include "number/conversion_table.hpp"
#include "number/display.hpp"
#include "number/rounded_results.hpp"
#include "report/messages.hpp"
#include "stream/input_stream.hpp"
#include "stream/output_first_source.hpp"
#include "stream/stream_reading.hpp"
#include "stream/value_tokens.hpp"

namespace caliber {

namespace {

// Result lines in a row's own display: each batch of results rounded at once
// (number/rounded_results.hpp), then each written from its integer, or by the display itself
// where that declines to round it ahead (a sign, a NaN, a large result).
template <std::size_t Row>
class RowResultWriter {
  public:
    explicit RowResultWriter(OutputBuffer& out) : out_(out) {}
    void operator()(const float* values, std::size_t count) {
        for (std::size_t first = 0; first < count; first += BATCH) {
            const std::size_t size = std::min(BATCH, count - first);
            std::uint32_t rounded[BATCH];
            round_results<Row>(values + first, size, rounded);
            out_.write_lines_in_place(size, DISPLAY_CAPACITY,
                                      [values = values + first, &rounded](std::size_t i, char* p) {
                                          if (rounded[i] == NOT_INLINE)
                                              return ROW.display(ROW.convert(values[i]), p);
                                          return write_inline_display<ROW.fraction_digits>(
                                              rounded[i], p);
                                      });
        }
    }
    void operator()(float value) { (*this)(&value, 1); }

  private:
    static constexpr ConversionRow ROW = CONVERSIONS[Row];
    static constexpr std::size_t BATCH = ValueTokens::CAPACITY;
    OutputBuffer& out_;
};

// Result lines with other digits than the row's display, as --precision asks: each formatted in
// place by format_fixed.
template <std::size_t Row>
class FixedResultWriter {
  public:
    FixedResultWriter(OutputBuffer& out, int fraction_digits)
        : out_(out), fraction_digits_(fraction_digits) {}
    void operator()(const float* values, std::size_t count) {
        constexpr ConvertFunction CONVERT = CONVERSIONS[Row].convert;
        out_.write_lines_in_place(count, DISPLAY_CAPACITY, [this, values](std::size_t i, char* p) {
            return format_fixed(CONVERT(values[i]), fraction_digits_, p);
        });
    }
    void operator()(float value) { (*this)(&value, 1); }

  private:
    OutputBuffer& out_;
    int fraction_digits_;
};

// Calls `run` with the result writer of the settings.
template <class Run>
ExitStatus with_writer(const ConversionSettings& settings, OutputBuffer& out, Run run) {
    return with_conversion(settings.conversion, [&](auto row) {
        constexpr std::size_t ROW = decltype(row)::value;
        if (settings.fraction_digits == CONVERSIONS[ROW].fraction_digits) {
            return run(RowResultWriter<ROW>(out));
        }
        return run(FixedResultWriter<ROW>(out, settings.fraction_digits));
    });
}

bool ends_token(int next) {
    return next == InputStream::END || is_white_space(next);
}

}  // namespace

ExitStatus convert_values(const std::vector<ValueArgument>& values,
                          const ConversionSettings& settings, ByteSink& output,
                          const MessageOutput& errors) {
    OutputBuffer out(output);
    return with_writer(settings, out, [&](auto write_result) {
        bool all_values = true;
        for (const ValueArgument& argument : values) {
            if (argument.value) {
                write_result(*argument.value);
                continue;
            }
            all_values = false;
            out.flush();  // the results before it come first
            write_not_a_value(errors, argument.text);
        }
        out.flush();
        return status_of_work(out.failed(), all_values);
    });
}

ExitStatus filter_values(ByteSource& input, const ConversionSettings& settings, ByteSink& output,
                         const MessageOutput& errors, bool flush_before_reads,
                         std::size_t output_block_size) {
    OutputBuffer out(output, output_block_size);
    OutputFirstSource flushing(input, out, flush_before_reads);
    InputStream in(flushing);
    return with_writer(settings, out, [&](auto write_result) {
        bool all_values = true;
        std::uint64_t line = 1;
        const auto count_line_feeds = [&line](int c) {
            line += c == '\n' ? 1 : 0;
            return is_white_space(c);
        };
        ValueTokens tokens;
        while (!out.failed()) {
            // Every token that lies whole in the buffer and is a plain value, in place.
            parse_value_tokens_in_place(in.buffered(), tokens);
            write_result(tokens.values, static_cast<std::size_t>(tokens.count));
            line += tokens.line_feeds;
            in.consume_to(tokens.end);
            if (tokens.count == ValueTokens::CAPACITY) continue;

            // The next token goes on past the buffer, or is no plain value: read on its own,
            // with its first bytes kept for a message.
            in.consume_while(count_line_feeds);
            if (in.peek() == InputStream::END) break;
            const GuardedBytes ahead = in.buffer_ahead(MESSAGE_HEAD_SIZE);
            const char* head_end = ahead.begin;
            while (head_end != ahead.end &&
                   head_end - ahead.begin < std::ptrdiff_t{MESSAGE_HEAD_SIZE} &&
                   !is_white_space(*head_end)) {
                ++head_end;
            }
            const std::string head(ahead.begin, head_end);
            float value = 0.0f;
            if (read_value(in, value) == ReadOutcome::number && ends_token(in.peek())) {
                write_result(value);
                continue;
            }
            all_values = false;
            out.flush();  // the results before it come first
            write_not_a_value_on_line(errors, line, head);
            in.consume_while([](int c) { return !is_white_space(c); });
        }
        out.flush();
        return status_of_work(out.failed(), all_values);
    });
}

}  // namespace caliber
