// Windows standard handles: raw bytes in through ReadFile (the dialogue applies the text rules
// itself), or through ReadConsoleW on a console, encoded the way a code page 932 console would;
// and out through WriteFile, or through WriteConsoleW on a console whose output code page is
// not 932, so the Japanese shows correctly on any code page; redirected, as code page 932 or as
// the code page that --encoding names. The arguments are taken as UTF-16. A handle that fails
// ends the program's work; the reason goes to standard error once its output is out.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "command_line/command_line.hpp"
#include "command_line/request_running.hpp"
#include "command_line/usage_messages.hpp"
#include "platform/charsets_windows.hpp"
#include "platform/console_input_windows.hpp"
#include "platform/platform.hpp"
#include "report/exit_status.hpp"
#include "texts/outside_text.hpp"
#include "texts/shift_jis_texts.hpp"

namespace caliber {

namespace {

// Every handle's lines end so: each sink below is made with it.
constexpr LineEnding WINDOWS_LINE_ENDING = LineEnding::crlf;

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// Remembers why a handle stopped working; 0 (ERROR_SUCCESS) while it works or where it simply
// ended.
class HandleState {
  public:
    DWORD error() const { return error_; }

  protected:
    DWORD error_ = ERROR_SUCCESS;
};

class HandleSource final : public ByteSource, public HandleState {
  public:
    explicit HandleSource(HANDLE handle) : handle_(handle) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        DWORD got = 0;
        if (!ReadFile(handle_, buffer, static_cast<DWORD>(capacity), &got, nullptr)) {
            // The writer of a pipe closing its end is how a pipe ends.
            if (GetLastError() != ERROR_BROKEN_PIPE) error_ = GetLastError();
            return 0;
        }
        return got;
    }

  private:
    HANDLE handle_;
};

// Typed input as UTF-16, so that the console's own code page (and its best-fit mapping) never
// decides what a key means.
class ConsoleSource final : public ByteSource, public HandleState {
  public:
    explicit ConsoleSource(HANDLE handle) : handle_(handle) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        while (!ended_) {
            // Two bytes at most for each unit.
            std::size_t room = capacity / 2 < MAX_UNITS ? capacity / 2 : MAX_UNITS;
            DWORD got = 0;
            if (room <= held_ || !ReadConsoleW(handle_, units_ + held_,
                                               static_cast<DWORD>(room - held_), &got, nullptr)) {
                error_ = room <= held_ ? ERROR_INSUFFICIENT_BUFFER : GetLastError();
                return 0;
            }
            const std::size_t available = held_ + got;
            const ConsoleTextEncoded encoded =
                encode_console_text({units_, available}, buffer, encode_cp932);
            ended_ = encoded.input_ended;
            // At most the first half of a surrogate pair waits for the next read.
            held_ = available - encoded.units_used;
            if (held_ != 0) units_[0] = units_[encoded.units_used];
            if (encoded.bytes_written != 0) return encoded.bytes_written;
        }
        return 0;
    }

  private:
    static constexpr std::size_t MAX_UNITS = 4096;
    HANDLE handle_;
    bool ended_ = false;
    std::size_t held_ = 0;
    char16_t units_[MAX_UNITS];
};

// Writes all `count` items with `put(items, count, &written)` (WriteFile or WriteConsoleW),
// which may take fewer at a time; false, with `error` set, where it fails or takes none.
template <class Item, class Put>
bool put_all(const Item* items, std::size_t count, DWORD& error, Put put) {
    while (count > 0) {
        DWORD written = 0;
        if (!put(items, static_cast<DWORD>(count), &written)) {
            error = GetLastError();
            return false;
        }
        if (written == 0) {
            error = ERROR_WRITE_FAULT;
            return false;
        }
        items += written;
        count -= written;
    }
    return true;
}

class HandleSink final : public ByteSink, public HandleState {
  public:
    explicit HandleSink(HANDLE handle) : ByteSink(WINDOWS_LINE_ENDING), handle_(handle) {}
    bool write(const char* data, std::size_t size) override {
        return put_all(data, size, error_, [this](const char* bytes, DWORD count, DWORD* written) {
            return WriteFile(handle_, bytes, count, written, nullptr);
        });
    }

  private:
    HANDLE handle_;
};

class WideConsoleSink final : public ByteSink, public HandleState {
  public:
    explicit WideConsoleSink(HANDLE handle) : ByteSink(WINDOWS_LINE_ENDING), handle_(handle) {}
    bool write(const char* data, std::size_t size) override {
        return for_each_wide_piece(data, size, [this](const wchar_t* wide, int count) {
            return put_all(wide, static_cast<std::size_t>(count), error_,
                           [this](const wchar_t* units, DWORD units_count, DWORD* written) {
                               return WriteConsoleW(handle_, units, units_count, written, nullptr);
                           });
        });
    }

  private:
    HANDLE handle_;
};

// The texts in another code page than 932, for --encoding where the output is no console.
class ReencodingSink final : public ByteSink, public HandleState {
  public:
    ReencodingSink(HANDLE handle, UINT code_page)
        : ByteSink(WINDOWS_LINE_ENDING), output_(handle), code_page_(code_page) {}
    bool write(const char* data, std::size_t size) override {
        const bool written =
            for_each_wide_piece(data, size, [this](const wchar_t* wide, int count) {
                char bytes[4 * MAX_WIDE_PIECE];  // UTF-8 takes at most three bytes per unit
                const int length = WideCharToMultiByte(code_page_, 0, wide, count, bytes,
                                                       sizeof bytes, nullptr, nullptr);
                return output_.write(bytes, static_cast<std::size_t>(length > 0 ? length : 0));
            });
        error_ = output_.error();
        return written;
    }

  private:
    HandleSink output_;
    UINT code_page_;
};

// Why a handle stopped, in the system's own words as UTF-8, shown like an argument (a character
// that code page 932 lacks escaped, not replaced), or nothing where it did not fail.
std::string reason_for(DWORD error) {
    if (error == ERROR_SUCCESS) return {};
    wchar_t reason[512];
    DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       0, reason, sizeof reason / sizeof reason[0] - 1, nullptr);
    while (length > 0 && (reason[length - 1] == L'\r' || reason[length - 1] == L'\n' ||
                          reason[length - 1] == L' ')) {
        --length;
    }
    if (length == 0) return "error " + std::to_string(error);
    reason[length] = L'\0';
    return utf8_from_wide(reason);
}

// Standard error's lines: code page 932 texts, and the arguments and the system's reasons
// (UTF-8) and the input (code page 932, or UTF-8 from a file or a pipe under --encoding=UTF-8)
// shown in them.
struct Messages {
    ArgumentText from_utf16;
    ShiftJisText code_page_932;
    MessageOutput output(ByteSink& errors, bool input_is_utf8 = false) const {
        const OutsideText& input =
            input_is_utf8 ? static_cast<const OutsideText&>(from_utf16) : code_page_932;
        return {errors, SHIFT_JIS_TEXTS, from_utf16, input, from_utf16};
    }
};

template <class Input>
int run_on(const Request& request, Input& input, bool input_is_typed, bool input_is_utf8,
           ByteSink& output, const HandleState& output_state, ByteSink& error_sink) {
    const Messages messages;
    const MessageOutput errors = messages.output(error_sink, input_is_utf8);
    const StandardStreams streams{input, output, errors, input_is_typed};
    const ExitStatus status = run_request(request, streams);
    return exit_code(final_status(
        status, {reason_for(input.error()), reason_for(output_state.error())}, errors));
}

// A console is typed in as code page 932 (ConsoleSource); a file or a pipe is read in the code
// page that --encoding names.
template <class Sink>
int run_with_input(const Request& request, UINT code_page, Sink& output, ByteSink& errors) {
    const HANDLE in_handle = GetStdHandle(STD_INPUT_HANDLE);
    if (is_console(in_handle)) {
        ConsoleSource input(in_handle);
        return run_on(request, input, true, false, output, output, errors);
    }
    HandleSource input(in_handle);
    return run_on(request, input, false, code_page == CP_UTF8, output, output, errors);
}

// Where a handle's texts go: to a console as UTF-16 (unless its code page is already 932),
// elsewhere as code page 932 or as `code_page` from --encoding.
template <class Run>
int with_text_sink(HANDLE handle, UINT code_page, Run run) {
    if (is_console(handle) && GetConsoleOutputCP() != SHIFT_JIS_CODE_PAGE) {
        WideConsoleSink sink(handle);
        return run(sink);
    }
    if (!is_console(handle) && code_page != SHIFT_JIS_CODE_PAGE) {
        ReencodingSink sink(handle, code_page);
        return run(sink);
    }
    HandleSink sink(handle);
    return run(sink);
}

// The arguments as the user typed them, as UTF-8.
std::vector<std::string> arguments_as_utf8() {
    int count = 0;
    LPWSTR* const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide != nullptr && i < count; ++i) arguments.push_back(utf8_from_wide(wide[i]));
    LocalFree(wide);
    return arguments;
}

}  // namespace

int run_program(int, char**) {
    std::vector<std::string> arguments = arguments_as_utf8();
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const ParsedCommandLine parsed =
        parse_command_line(static_cast<int>(arguments.size()), argv.data());
    const HANDLE error_handle = GetStdHandle(STD_ERROR_HANDLE);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        // In the code page the command line asks for, where it names one.
        UINT code_page = error->encoding ? code_page_named(*error->encoding) : 0;
        if (code_page == 0) code_page = SHIFT_JIS_CODE_PAGE;
        return with_text_sink(error_handle, code_page, [error](ByteSink& errors) {
            const Messages messages;
            write_usage_error(messages.output(errors), *error);
            return exit_code(ExitStatus::usage_error);
        });
    }
    const Request& request = std::get<Request>(parsed);
    // An empty name names no code page.
    const UINT code_page =
        request.encoding ? code_page_named(*request.encoding) : SHIFT_JIS_CODE_PAGE;
    if (code_page == 0) {
        return with_text_sink(error_handle, SHIFT_JIS_CODE_PAGE, [&request](ByteSink& errors) {
            const Messages messages;
            write_unknown_encoding(messages.output(errors), *request.encoding);
            return exit_code(ExitStatus::usage_error);
        });
    }
    return with_text_sink(error_handle, code_page, [&](ByteSink& errors) {
        return with_text_sink(GetStdHandle(STD_OUTPUT_HANDLE), code_page, [&](auto& output) {
            return run_with_input(request, code_page, output, errors);
        });
    });
}

}  // namespace caliber
