// Windows standard handles: raw bytes in through ReadFile (the dialogue applies the text rules
// itself), or through ReadConsoleW on a console, encoded the way a code page 932 console would;
// and out through WriteFile, or through WriteConsoleW on a console whose output code page is
// not 932, so the Japanese shows correctly on any code page. A handle that fails ends the
// dialogue; the reason goes to standard error once the dialogue's output is out.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cwchar>
#include <string_view>

#include "console_input.hpp"
#include "dialogue.hpp"
#include "standard_streams.hpp"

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

// Blocks always hold whole texts, so no character is split between two conversions.
class WideConsoleSink final : public ByteSink, public HandleState {
  public:
    explicit WideConsoleSink(HANDLE handle) : handle_(handle) {}
    bool write(const char* data, std::size_t size) override {
        while (size > 0) {
            // Cut at a line feed so each piece holds whole characters (a line feed is never the
            // second byte of a Shift_JIS character).
            std::size_t piece = size < MAX_PIECE ? size : MAX_PIECE;
            while (piece < size && piece > 0 && data[piece - 1] != '\n') --piece;
            if (piece == 0) piece = size < MAX_PIECE ? size : MAX_PIECE;
            wchar_t wide[MAX_PIECE];
            const int count = MultiByteToWideChar(SHIFT_JIS_CODE_PAGE, 0, data,
                                                  static_cast<int>(piece), wide, MAX_PIECE);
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
            data += piece;
            size -= piece;
        }
        return true;
    }

  private:
    static constexpr std::size_t MAX_PIECE = 4096;
    HANDLE handle_;
};

void append(wchar_t* line, std::size_t& length, std::size_t capacity, std::wstring_view text) {
    for (const wchar_t c : text) {
        if (length + 1 < capacity) line[length++] = c;
    }
}

// One line on standard error: what failed, and the system's own words for why. In a console
// it is written as UTF-16; redirected, as code page 932 like the program's other output.
void report_failure(std::wstring_view what, DWORD error) {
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

    const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    DWORD put = 0;
    if (is_console(handle)) {
        WriteConsoleW(handle, line, static_cast<DWORD>(length), &put, nullptr);
        return;
    }
    char bytes[2048];
    const int size = WideCharToMultiByte(SHIFT_JIS_CODE_PAGE, 0, line, static_cast<int>(length),
                                         bytes, sizeof bytes, nullptr, nullptr);
    if (size > 0) WriteFile(handle, bytes, static_cast<DWORD>(size), &put, nullptr);
}

// The dialogue has written out what it could; now the one line for each handle that failed.
int exit_status(ExitStatus dialogue_status, const HandleState& input, const HandleState& output) {
    if (input.error() != ERROR_SUCCESS) report_failure(L"read standard input", input.error());
    if (output.error() != ERROR_SUCCESS) report_failure(L"write standard output", output.error());
    if (input.error() != ERROR_SUCCESS || output.error() != ERROR_SUCCESS) return 1;
    return static_cast<int>(dialogue_status);
}

template <class Sink>
int run_with_input(Sink& output) {
    const HANDLE in_handle = GetStdHandle(STD_INPUT_HANDLE);
    if (is_console(in_handle)) {
        ConsoleSource input(in_handle, output);
        return exit_status(run_dialogue(input, output, LineEnding::crlf), input, output);
    }
    HandleSource input(in_handle, output);
    return exit_status(run_dialogue(input, output, LineEnding::crlf), input, output);
}

}  // namespace

int run_on_standard_streams() {
    const HANDLE out_handle = GetStdHandle(STD_OUTPUT_HANDLE);
    if (is_console(out_handle) && GetConsoleOutputCP() != SHIFT_JIS_CODE_PAGE) {
        WideConsoleSink output(out_handle);
        return run_with_input(output);
    }
    HandleSink output(out_handle);
    return run_with_input(output);
}

}  // namespace caliber
