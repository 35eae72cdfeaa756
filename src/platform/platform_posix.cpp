// POSIX standard streams: raw bytes in, and out in the character set of the locale, or in the
// one that --encoding names, to terminals, pipes and files alike (platform/charsets_posix.hpp
// tells how). A stream that fails ends the program's work; the reason goes to standard error
// once its output is out.
#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "command_line/command_line.hpp"
#include "command_line/request_running.hpp"
#include "command_line/usage_messages.hpp"
#include "platform/accepted_charsets_posix.hpp"
#include "platform/charsets_posix.hpp"
#include "platform/converted_input_posix.hpp"
#include "platform/platform.hpp"
#include "platform/system_reasons_posix.hpp"
#include "report/exit_status.hpp"
#include "report/shown_text.hpp"
#include "texts/charset_names.hpp"
#ifdef CALIBER_LINE_EDITING
#include "platform/line_editor_posix.hpp"
#endif

namespace caliber {

namespace {

// A descriptor left non-blocking by whoever opened it (its flags are shared with every process
// holding it, so they are not ours to change) is waited for instead. False, with errno set,
// where even waiting fails.
bool wait_until_ready(int fd, short events) {
    pollfd entry{fd, events, 0};
    for (;;) {
        if (::poll(&entry, 1, -1) >= 0) return true;
        if (errno != EINTR) return false;
    }
}

bool is_not_ready(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

// Standard output, written in full whatever its flags. A closed pipe raises SIGPIPE, whose
// default ends the process as it does any other program writing to a reader that went away.
class OutputDescriptor {
  public:
    explicit OutputDescriptor(int fd) : fd_(fd) {}
    bool write_all(const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t put = ::write(fd_, data, size);
            if (put >= 0) {
                data += put;
                size -= static_cast<std::size_t>(put);
                continue;
            }
            if (errno == EINTR) continue;
            if (is_not_ready(errno) && wait_until_ready(fd_, POLLOUT)) continue;
            error_ = errno;
            return false;
        }
        return true;
    }
    // Why writing stopped, or 0.
    int error() const { return error_; }

  private:
    int fd_;
    int error_ = 0;
};

class FileDescriptorSource final : public ByteSource {
  public:
    explicit FileDescriptorSource(int fd) : fd_(fd) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, capacity);
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno == EINTR) continue;
            if (is_not_ready(errno) && wait_until_ready(fd_, POLLIN)) continue;
            error_ = errno;
            return 0;
        }
    }
    // Why reading stopped, or 0 where the input simply ended.
    int error() const { return error_; }

  private:
    int fd_;
    int error_ = 0;
};

// A stream's texts, written as they are or through a converter to another character set. One
// converter serves the whole stream, so a stateful character set keeps its state from block to
// block: UTF-16 and UTF-32 write one byte-order mark, at the start, and ISO-2022-JP closes its
// shift state only at the end, in finish(). Blocks always hold whole texts, so no character is
// ever split between two of them.
class TextSink final : public ByteSink {
  public:
    // `converter` (owned from here on, from UTF-8) or NO_CONVERTER.
    TextSink(OutputDescriptor& output, iconv_t converter)
        : output_(output), converter_(converter) {}
    ~TextSink() override {
        if (converter_ != NO_CONVERTER) iconv_close(converter_);
    }
    TextSink(const TextSink&) = delete;  // one owner closes the converter
    TextSink& operator=(const TextSink&) = delete;

    bool write(const char* data, std::size_t size) override {
        if (converter_ == NO_CONVERTER) return output_.write_all(data, size);
        std::string_view rest(data, size);
        while (!rest.empty()) {
            const std::size_t taken = convert(rest);
            if (taken == FAILED) return false;
            rest.remove_prefix(taken);
            if (rest.empty()) break;
            // A character of a message's text from outside that the set cannot hold (the
            // program's own texts all convert): shown by its code point instead.
            const OutsideCharacter character = Utf8Text().read(rest);
            std::string escape;
            append_unheld_character(character, rest.substr(0, character.size), escape);
            if (convert(escape) == FAILED) return false;
            rest.remove_prefix(character.size);
        }
        return true;
    }

    // The end of the stream: a stateful character set goes back to its initial state.
    bool finish() {
        if (converter_ == NO_CONVERTER) return true;
        char reset[64];
        char* out = reset;
        std::size_t out_left = sizeof reset;
        iconv(converter_, nullptr, nullptr, &out, &out_left);
        return output_.write_all(reset, static_cast<std::size_t>(out - reset));
    }

  private:
    static constexpr std::size_t FAILED = static_cast<std::size_t>(-1);

    // Converts and writes the head of `text` up to its first character that cannot be
    // converted; how many bytes it took, or FAILED where the output failed.
    std::size_t convert(std::string_view text) {
        char* in = const_cast<char*>(text.data());  // iconv's signature; it does not write there
        std::size_t in_left = text.size();
        while (in_left > 0) {
            char converted[16 * 1024];
            char* out = converted;
            std::size_t out_left = sizeof converted;
            const std::size_t status = iconv(converter_, &in, &in_left, &out, &out_left);
            const int error = errno;
            if (!output_.write_all(converted, static_cast<std::size_t>(out - converted))) {
                return FAILED;
            }
            if (status == static_cast<std::size_t>(-1) && error != E2BIG) break;
        }
        return text.size() - in_left;
    }

    OutputDescriptor& output_;
    iconv_t converter_;
};

#ifdef CALIBER_LINE_EDITING
// Lines edited at the terminal.
class EditedLineSource final : public ByteSource {
  public:
    explicit EditedLineSource(LineEditor& editor) : editor_(editor) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        return editor_.read(buffer, capacity);
    }
    int error() const { return editor_.error(); }

  private:
    LineEditor& editor_;
};

// libedit decodes what is typed in LC_CTYPE's character set, which locale_charset() took from
// the environment. Where the program reads UTF-8 in place of it (a locale of plain ASCII, say),
// the terminal is taken for UTF-8 for what is typed, as for what is shown. False where no such
// locale exists.
bool set_typing_locale(const std::string& input_charset) {
    const char* charset = nl_langinfo(CODESET);
    return charset == nullptr || names_utf8(charset) || !names_utf8(input_charset) ||
           std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
}
#endif

// The request carried out on `input`, whose error() tells, once the work is over, why reading
// stopped; read through `input_converter` (owned from here on) unless it is NO_CONVERTER.
template <class Input>
int run_on(const Request& request, Input& input, iconv_t input_converter, TextSink& sink,
           TextSink& error_sink, const MessageOutput& errors, const SystemReasons& reasons,
           const OutputDescriptor& output, bool input_is_typed) {
    std::optional<ConvertedInput> converted;
    if (input_converter != NO_CONVERTER) converted.emplace(input, input_converter);
    ByteSource& source = converted ? static_cast<ByteSource&>(*converted) : input;
    const StandardStreams streams{source, sink, errors, input_is_typed};
    const ExitStatus status = run_request(request, streams);
    sink.finish();  // where it fails, output.error() tells
    const ExitStatus final = final_status(
        status, {reasons.reason_for(input.error()), reasons.reason_for(output.error())}, errors);
    error_sink.finish();
    return exit_code(final);
}

#ifdef CALIBER_LINE_EDITING
// Whether the request reads what is typed: the dialogue, or the filter.
bool reads_standard_input(const Request& request) {
    return request.action == Request::Action::dialogue ||
           (request.action == Request::Action::convert && request.values.empty());
}
#endif

// A pipe of several output blocks lets the program fill its next blocks while the reader takes
// the last ones, instead of both waiting on each other every 64 KiB: 1 MiB, the most Linux
// gives an unprivileged process by default, held by the kernel and not in the program's own
// memory. Only a hint: where the system refuses, the pipe stays as it is.
constexpr int OUTPUT_PIPE_SIZE = 1024 * 1024;
void widen_output_pipe(int fd) {
#ifdef F_SETPIPE_SZ
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode)) {
        ::fcntl(fd, F_SETPIPE_SZ, OUTPUT_PIPE_SIZE);
    }
#else
    (void)fd;
#endif
}

}  // namespace

int run_program(int argc, char** argv) {
    if (argc == 2 && argv[1] == ACCEPTED_CHARSETS_ARGUMENT) return write_accepted_charsets();
    const std::unique_ptr<OutputCharset> locale = locale_charset();
    const ParsedCommandLine parsed = parse_command_line(argc, argv);
    const auto* usage_error = std::get_if<UsageError>(&parsed);
    const std::optional<std::string_view> encoding =
        usage_error ? usage_error->encoding : std::get<Request>(parsed).encoding;
    const std::unique_ptr<OutputCharset> named =
        encoding ? OutputCharset::named(*encoding) : nullptr;
    // Every stream in the set --encoding names, where it names one that holds the texts; a
    // usage error found before the name was known is still told, in the locale's set.
    const OutputCharset& charset = named ? *named : *locale;
    // What the program reads: the arguments in the locale's set, the system's words in the set
    // they were asked for in, the input in the output's where entries can be read from it as
    // ASCII.
    const std::unique_ptr<OutsideText> locale_text =
        outside_text_reader(locale->texts_charset(), charset.texts_charset());
    const SystemReasons reasons;
    const SystemReasonsText reasons_text(reasons, charset.texts_charset());
    // Standard input is read in the output's set, converted to the texts' where that streams.
    const std::string& input_charset = charset.texts_charset();
    const std::unique_ptr<OutsideText> input_text =
        outside_text_reader(input_charset, charset.texts_charset());

    OutputDescriptor error_output(STDERR_FILENO);
    TextSink error_sink(error_output, charset.open_stream_converter());
    const MessageOutput errors{error_sink, charset.texts(), *locale_text, *input_text,
                               reasons_text};
    if (usage_error || (encoding && !named)) {
        if (usage_error) {
            write_usage_error(errors, *usage_error);
        } else {
            write_unknown_encoding(errors, *encoding);
        }
        error_sink.finish();
        return exit_code(ExitStatus::usage_error);
    }
    const Request& request = std::get<Request>(parsed);

    widen_output_pipe(STDOUT_FILENO);
    OutputDescriptor output(STDOUT_FILENO);
    FileDescriptorSource input(STDIN_FILENO);
    TextSink sink(output, charset.open_stream_converter());
#ifdef CALIBER_LINE_EDITING
    // Where both streams are terminals, typed lines are edited with libedit.
    if (reads_standard_input(request) && LineEditor::usable() && set_typing_locale(input_charset)) {
        LineEditor editor;
        if (editor.started()) {
            EditedLineSource edited(editor);
            return run_on(request, edited, charset.open_input_converter(), sink, error_sink, errors,
                          reasons, output, true);
        }
    }
#endif
    return run_on(request, input, charset.open_input_converter(), sink, error_sink, errors, reasons,
                  output, ::isatty(STDIN_FILENO) == 1);
}

}  // namespace caliber
