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

#include <cwchar>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "command_line.hpp"
#include "command_line_messages.hpp"
#include "console_input.hpp"
#include "platform.hpp"
#include "request_running.hpp"

namespace caliber {

namespace {

constexpr UINT SHIFT_JIS_CODE_PAGE = 932;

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
    HandleSource(HANDLE handle, const HandleState& output) : handle_(handle), output_(output) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        // Once no answer can be shown, waiting for the next entry would only keep a failed
        // program running.
        if (output_.error() != ERROR_SUCCESS) return 0;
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
    const HandleState& output_;
};

// No best-fit mapping: a character that code page 932 lacks must not become a look-alike digit.
std::size_t encode_cp932(const char16_t* units, std::size_t count, char* out) {
    wchar_t wide[2] = {static_cast<wchar_t>(units[0]),
                       static_cast<wchar_t>(count > 1 ? units[1] : 0)};
    BOOL used_default = FALSE;
    const int bytes = WideCharToMultiByte(SHIFT_JIS_CODE_PAGE, WC_NO_BEST_FIT_CHARS, wide,
                                          static_cast<int>(count), out, 2, nullptr, &used_default);
    return bytes > 0 && !used_default ? static_cast<std::size_t>(bytes) : 0;
}

// Typed input as UTF-16, so that the console's own code page (and its best-fit mapping) never
// decides what a key means.
class ConsoleSource final : public ByteSource, public HandleState {
  public:
    ConsoleSource(HANDLE handle, const HandleState& output) : handle_(handle), output_(output) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        if (output_.error() != ERROR_SUCCESS) return 0;  // as in HandleSource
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
    const HandleState& output_;
    bool ended_ = false;
    std::size_t held_ = 0;
    char16_t units_[MAX_UNITS];
};

class HandleSink final : public ByteSink, public HandleState {
  public:
    explicit HandleSink(HANDLE handle) : handle_(handle) {}
    bool write(const char* data, std::size_t size) override {
        while (size > 0) {
            DWORD put = 0;
            if (!WriteFile(handle_, data, static_cast<DWORD>(size), &put, nullptr)) {
                error_ = GetLastError();
                return false;
            }
            if (put == 0) {
                error_ = ERROR_WRITE_FAULT;
                return false;
            }
            data += put;
            size -= put;
        }
        return true;
    }

  private:
    HANDLE handle_;
};

// Code page 932 text as UTF-16, a piece at a time, each piece handed to `take(wide, count)`.
// Blocks always hold whole texts, so no character is split between two conversions.
constexpr std::size_t MAX_PIECE = 4096;

template <class Take>
bool for_each_wide_piece(const char* data, std::size_t size, Take take) {
    while (size > 0) {
        // Cut at a line feed so each piece holds whole characters (a line feed is never the
        // second byte of a Shift_JIS character).
        std::size_t piece = size < MAX_PIECE ? size : MAX_PIECE;
        while (piece < size && piece > 0 && data[piece - 1] != '\n') --piece;
        if (piece == 0) piece = size < MAX_PIECE ? size : MAX_PIECE;
        wchar_t wide[MAX_PIECE];
        const int count = MultiByteToWideChar(SHIFT_JIS_CODE_PAGE, 0, data, static_cast<int>(piece),
                                              wide, MAX_PIECE);
        if (!take(wide, count > 0 ? count : 0)) return false;
        data += piece;
        size -= piece;
    }
    return true;
}

class WideConsoleSink final : public ByteSink, public HandleState {
  public:
    explicit WideConsoleSink(HANDLE handle) : handle_(handle) {}
    bool write(const char* data, std::size_t size) override {
        return for_each_wide_piece(data, size, [this](const wchar_t* wide, int count) {
            const wchar_t* next = wide;
            DWORD left = static_cast<DWORD>(count);
            while (left > 0) {
                DWORD put = 0;
                if (!WriteConsoleW(handle_, next, left, &put, nullptr)) {
                    error_ = GetLastError();
                    return false;
                }
                if (put == 0) {
                    error_ = ERROR_WRITE_FAULT;
                    return false;
                }
                next += put;
                left -= put;
            }
            return true;
        });
    }

  private:
    HANDLE handle_;
};

// The texts in another code page than 932, for --encoding where the output is no console.
class ReencodingSink final : public ByteSink, public HandleState {
  public:
    ReencodingSink(HANDLE handle, UINT code_page) : output_(handle), code_page_(code_page) {}
    bool write(const char* data, std::size_t size) override {
        const bool written =
            for_each_wide_piece(data, size, [this](const wchar_t* wide, int count) {
                char bytes[4 * MAX_PIECE];  // UTF-8 takes at most three bytes per unit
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

void append(wchar_t* line, std::size_t& length, std::size_t capacity, std::wstring_view text) {
    for (const wchar_t c : text) {
        if (length + 1 < capacity) line[length++] = c;
    }
}

// One line on standard error: what failed, and the system's own words for why, in code page
// 932 like the program's other texts, for the sink to convert.
void report_failure(ByteSink& errors, std::wstring_view what, DWORD error) {
    wchar_t reason[512];
    DWORD reason_length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       0, reason, sizeof reason / sizeof reason[0], nullptr);
    while (reason_length > 0 &&
           (reason[reason_length - 1] == L'\r' || reason[reason_length - 1] == L'\n' ||
            reason[reason_length - 1] == L' ')) {
        --reason_length;
    }
    wchar_t line[1024];
    std::size_t length = 0;
    append(line, length, 1024, L"caliber: cannot ");
    append(line, length, 1024, what);
    append(line, length, 1024, L": ");
    if (reason_length > 0) {
        append(line, length, 1024, {reason, reason_length});
    } else {
        wchar_t code[32];
        const int code_length = std::swprintf(code, 32, L"error %lu", error);
        append(line, length, 1024,
               {code, static_cast<std::size_t>(code_length > 0 ? code_length : 0)});
    }
    append(line, length, 1024, L"\r\n");

    char bytes[2048];
    const int size = WideCharToMultiByte(SHIFT_JIS_CODE_PAGE, 0, line, static_cast<int>(length),
                                         bytes, sizeof bytes, nullptr, nullptr);
    if (size > 0) errors.write(bytes, static_cast<std::size_t>(size));
}

// The work has written out what it could; now the one line for each handle that failed.
int exit_status(int work_status, ByteSink& errors, const HandleState& input,
                const HandleState& output) {
    if (input.error() != ERROR_SUCCESS) {
        report_failure(errors, L"read standard input", input.error());
    }
    if (output.error() != ERROR_SUCCESS) {
        report_failure(errors, L"write standard output", output.error());
    }
    if (input.error() != ERROR_SUCCESS || output.error() != ERROR_SUCCESS) return 1;
    return work_status;
}

template <class Sink>
int run_with_input(const Request& request, Sink& output, ByteSink& errors) {
    const HANDLE in_handle = GetStdHandle(STD_INPUT_HANDLE);
    if (is_console(in_handle)) {
        ConsoleSource input(in_handle, output);
        const StandardStreams streams{input, output, errors, LineEnding::crlf, true};
        return exit_status(run_request(request, streams), errors, input, output);
    }
    HandleSource input(in_handle, output);
    const StandardStreams streams{input, output, errors, LineEnding::crlf, false};
    return exit_status(run_request(request, streams), errors, input, output);
}

// The code page that --encoding names: only UTF-8 and code page 932, by their usual names in
// any case. 0 for any other.
UINT code_page_named(std::string_view name) {
    const auto is = [name](std::string_view candidate) {
        if (name.size() != candidate.size()) return false;
        for (std::size_t i = 0; i < name.size(); ++i) {
            const char c =
                name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 32) : name[i];
            if (c != candidate[i]) return false;
        }
        return true;
    };
    for (const std::string_view utf8 : {"UTF-8", "UTF8", "CP65001"}) {
        if (is(utf8)) return CP_UTF8;
    }
    for (const std::string_view cp932 : {"CP932", "SHIFT_JIS", "SHIFT-JIS", "SJIS", "MS932",
                                         "WINDOWS-31J", "MS_KANJI", "CSSHIFTJIS"}) {
        if (is(cp932)) return SHIFT_JIS_CODE_PAGE;
    }
    return 0;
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

// The arguments as the user typed them, from UTF-16 to UTF-8, which maps every character to
// itself: never through the ANSI code page, whose best-fit mapping turns a full-width digit into
// an ASCII one.
std::vector<std::string> arguments_as_utf8() {
    int count = 0;
    LPWSTR* const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide != nullptr && i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(size > 1 ? static_cast<std::size_t>(size - 1) : 0, '\0');
        if (size > 1) {
            WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, argument.data(), size, nullptr, nullptr);
        }
        arguments.push_back(argument);
    }
    LocalFree(wide);
    return arguments;
}

}  // namespace

int run_program(int, char**) {
    constexpr int USAGE_ERROR_STATUS = 2;
    std::vector<std::string> arguments = arguments_as_utf8();
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const ParsedCommandLine parsed =
        parse_command_line(static_cast<int>(arguments.size()), argv.data());
    const HANDLE error_handle = GetStdHandle(STD_ERROR_HANDLE);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        return with_text_sink(error_handle, SHIFT_JIS_CODE_PAGE, [error](ByteSink& errors) {
            write_usage_error(errors, LineEnding::crlf, *error);
            return USAGE_ERROR_STATUS;
        });
    }
    const Request& request = std::get<Request>(parsed);
    const UINT code_page =
        request.encoding.empty() ? SHIFT_JIS_CODE_PAGE : code_page_named(request.encoding);
    if (code_page == 0) {
        return with_text_sink(error_handle, SHIFT_JIS_CODE_PAGE, [&request](ByteSink& errors) {
            write_unknown_encoding(errors, LineEnding::crlf, request.encoding);
            return USAGE_ERROR_STATUS;
        });
    }
    return with_text_sink(error_handle, code_page, [&](ByteSink& errors) {
        return with_text_sink(GetStdHandle(STD_OUTPUT_HANDLE), code_page, [&](auto& output) {
            return run_with_input(request, output, errors);
        });
    });
}

}  // namespace caliber
