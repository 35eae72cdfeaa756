// POSIX standard streams: raw bytes in, and out either raw (files, pipes, Shift_JIS terminals)
// or converted with iconv to the character set of the terminal's locale, or to the one that
// --encoding names. A stream that fails ends the program's work; the reason goes to standard
// error once its output is out.
#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "command_line/command_line.hpp"
#include "command_line/failure_report.hpp"
#include "command_line/request_running.hpp"
#include "command_line/usage_messages.hpp"
#include "platform/platform.hpp"
#include "texts/all_texts.hpp"
#include "texts/charset_names.hpp"
#ifdef CALIBER_LINE_EDITING
#include "platform/line_editor_posix.hpp"
#endif

namespace caliber {

namespace {

// What iconv_open returns where it has no converter: (iconv_t)-1, by POSIX.
const iconv_t NO_CONVERTER = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)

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

// A stream's texts, written as they are (Shift_JIS) or through a converter to another character
// set. One converter serves the whole stream, so a stateful character set keeps its state from
// block to block: UTF-16 and UTF-32 write one byte-order mark, at the start, and ISO-2022-JP
// closes its shift state only at the end, in finish(). Blocks always hold whole texts, so no
// character is ever split between two of them.
class TextSink final : public ByteSink {
  public:
    // `converter` (owned from here on) or NO_CONVERTER.
    TextSink(OutputDescriptor& output, iconv_t converter)
        : output_(output), converter_(converter) {}
    ~TextSink() override {
        if (converter_ != NO_CONVERTER) iconv_close(converter_);
    }
    TextSink(const TextSink&) = delete;  // one owner closes the converter
    TextSink& operator=(const TextSink&) = delete;

    bool write(const char* data, std::size_t size) override {
        if (converter_ == NO_CONVERTER) return output_.write_all(data, size);
        char* in = const_cast<char*>(data);  // iconv's signature; it does not write there
        std::size_t in_left = size;
        while (in_left > 0) {
            char converted[16 * 1024];
            char* out = converted;
            std::size_t out_left = sizeof converted;
            const std::size_t status = iconv(converter_, &in, &in_left, &out, &out_left);
            if (!output_.write_all(converted, static_cast<std::size_t>(out - converted)))
                return false;
            if (status == static_cast<std::size_t>(-1) && errno != E2BIG) {
                // Not expected for the program's own texts; pass the rest on unconverted
                // rather than lose it.
                return output_.write_all(in, in_left);
            }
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
    OutputDescriptor& output_;
    iconv_t converter_;
};

// Whether every text of the program converts completely to the character set.
bool converts_all_texts(iconv_t converter) {
    for (const std::string_view text : ALL_TEXTS) {
        char* in = const_cast<char*>(text.data());
        std::size_t in_left = text.size();
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        while (in_left > 0) {
            char converted[1024];
            char* out = converted;
            std::size_t out_left = sizeof converted;
            if (iconv(converter, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1) &&
                errno != E2BIG) {
                return false;
            }
        }
    }
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    return true;
}

// The character set to convert the texts to for the terminal, or none where the bytes go out as
// they are. A locale of plain ASCII (unset, C, POSIX), or one named but not installed, says
// nothing about the terminal, which these days is almost always UTF-8.
const char* terminal_charset() {
    // Only the character set comes from the environment; the numeric conventions stay those of
    // the "C" locale, so the decimal separator stays a full stop.
    if (std::setlocale(LC_CTYPE, "") == nullptr) return "UTF-8";
    const char* charset = nl_langinfo(CODESET);
    if (charset == nullptr || *charset == '\0' || names_shift_jis(charset)) return nullptr;
    return names_ascii(charset) ? "UTF-8" : charset;
}

// A converter from the program's texts to `charset` that converts every one of them, or none.
iconv_t converter_to(const char* charset) {
    const iconv_t converter = iconv_open(charset, "CP932");
    if (converter == NO_CONVERTER) return NO_CONVERTER;
    if (!converts_all_texts(converter)) {
        iconv_close(converter);
        return NO_CONVERTER;
    }
    return converter;
}

// A converter to the terminal's character set, or none where the bytes go out as they are.
iconv_t terminal_converter() {
    const char* charset = terminal_charset();
    return charset == nullptr ? NO_CONVERTER : converter_to(charset);
}

// The converter for a stream's texts: to the character set --encoding names, where it was given
// (none where that cannot take every text: `ok` is false then), else to a terminal's, else
// none: the bytes go out as they are.
struct Converter {
    iconv_t converter;
    bool ok;
};
Converter converter_for(int fd, std::optional<std::string_view> encoding) {
    if (encoding) {
        if (encoding->empty()) return {NO_CONVERTER, false};
        const iconv_t converter = converter_to(std::string(*encoding).c_str());
        return {converter, converter != NO_CONVERTER};
    }
    return {::isatty(fd) == 1 ? terminal_converter() : NO_CONVERTER, true};
}

// Why a stream stopped, in the C library's words, or nothing where it did not fail.
std::string reason_for(int error) {
    return error == 0 ? std::string() : std::string(std::strerror(error));
}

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

// libedit decodes what is typed in LC_CTYPE's character set, which terminal_charset() took
// from the environment. Where that is plain ASCII, the terminal is taken for UTF-8 for what is
// typed, as for what is shown. False where no such locale exists.
bool set_typing_locale() {
    const char* charset = nl_langinfo(CODESET);
    return charset == nullptr || !names_ascii(charset) ||
           std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
}
#endif

// The request carried out on `input`, whose error() tells, once the work is over, why reading
// stopped.
template <class Input>
int run_on(const Request& request, Input& input, TextSink& sink, TextSink& errors,
           const OutputDescriptor& output, bool input_is_typed) {
    const StandardStreams streams{input, sink, errors, LineEnding::lf, input_is_typed};
    const ExitStatus status = run_request(request, streams);
    sink.finish();  // where it fails, output.error() tells
    const ExitStatus final = final_status(
        status, {reason_for(input.error()), reason_for(output.error())}, errors, LineEnding::lf);
    errors.finish();
    return static_cast<int>(final);
}

#ifdef CALIBER_LINE_EDITING
// Whether the request reads what is typed: the dialogue, or the filter.
bool reads_standard_input(const Request& request) {
    return request.action == Request::Action::dialogue ||
           (request.action == Request::Action::convert && request.values.empty());
}
#endif

// A pipe as large as an output block lets the program fill its next block while the reader
// takes the last one whole, instead of both waiting on each other every 64 KiB. Only a hint:
// where the system refuses, the pipe stays as it is.
void widen_output_pipe(int fd) {
#ifdef F_SETPIPE_SZ
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode)) {
        ::fcntl(fd, F_SETPIPE_SZ, static_cast<int>(OutputBuffer::BLOCK_SIZE));
    }
#else
    (void)fd;
#endif
}

}  // namespace

int run_program(int argc, char** argv) {
    constexpr int USAGE_ERROR_STATUS = static_cast<int>(ExitStatus::usage_error);
    OutputDescriptor error_output(STDERR_FILENO);
    const ParsedCommandLine parsed = parse_command_line(argc, argv);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        // In the encoding the command line asks for, where it names one that takes the texts.
        Converter converter = converter_for(STDERR_FILENO, error->encoding);
        if (!converter.ok) converter = converter_for(STDERR_FILENO, std::nullopt);
        TextSink errors(error_output, converter.converter);
        write_usage_error(errors, LineEnding::lf, *error);
        errors.finish();
        return USAGE_ERROR_STATUS;
    }
    const Request& request = std::get<Request>(parsed);
    // Opening standard error's converter is also the check that --encoding names a character set
    // that takes every text (an empty name names none).
    const Converter error_converter = converter_for(STDERR_FILENO, request.encoding);
    if (!error_converter.ok) {
        TextSink errors(error_output, converter_for(STDERR_FILENO, std::nullopt).converter);
        write_unknown_encoding(errors, LineEnding::lf, *request.encoding);
        errors.finish();
        return USAGE_ERROR_STATUS;
    }
    TextSink errors(error_output, error_converter.converter);

    widen_output_pipe(STDOUT_FILENO);
    OutputDescriptor output(STDOUT_FILENO);
    FileDescriptorSource input(STDIN_FILENO);
    TextSink sink(output, converter_for(STDOUT_FILENO, request.encoding).converter);
#ifdef CALIBER_LINE_EDITING
    // Where both streams are terminals, typed lines are edited with libedit.
    if (reads_standard_input(request) && ::isatty(STDOUT_FILENO) == 1 && LineEditor::usable()) {
        std::setlocale(LC_CTYPE, "");  // for libedit; numbers keep the C locale's conventions
        if (set_typing_locale()) {
            LineEditor editor;
            if (editor.started()) {
                EditedLineSource edited(editor);
                return run_on(request, edited, sink, errors, output, true);
            }
        }
    }
#endif
    return run_on(request, input, sink, errors, output, ::isatty(STDIN_FILENO) == 1);
}

}  // namespace caliber
