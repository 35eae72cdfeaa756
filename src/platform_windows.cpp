// Windows standard handles: raw bytes in through ReadFile (the dialogue applies the text rules
// itself), and out through WriteFile, or through WriteConsoleW on a console whose output code
// page is not 932, so the Japanese shows correctly on any code page.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "dialogue.hpp"
#include "standard_streams.hpp"

namespace caliber {

namespace {

constexpr UINT SHIFT_JIS_CODE_PAGE = 932;

class HandleSource final : public ByteSource {
  public:
    explicit HandleSource(HANDLE handle) : handle_(handle) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        DWORD got = 0;
        // A failure (a broken pipe, no handle at all) ends the input like its end.
        if (!ReadFile(handle_, buffer, static_cast<DWORD>(capacity), &got, nullptr)) return 0;
        return got;
    }

  private:
    HANDLE handle_;
};

class HandleSink final : public ByteSink {
  public:
    explicit HandleSink(HANDLE handle) : handle_(handle) {}
    bool write(const char* data, std::size_t size) override {
        while (size > 0) {
            DWORD put = 0;
            if (!WriteFile(handle_, data, static_cast<DWORD>(size), &put, nullptr) || put == 0) {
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
class WideConsoleSink final : public ByteSink {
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
                if (!WriteConsoleW(handle_, next, left, &put, nullptr) || put == 0) return false;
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

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

int run_on_standard_streams() {
    HandleSource input(GetStdHandle(STD_INPUT_HANDLE));
    const HANDLE out_handle = GetStdHandle(STD_OUTPUT_HANDLE);
    if (is_console(out_handle) && GetConsoleOutputCP() != SHIFT_JIS_CODE_PAGE) {
        WideConsoleSink output(out_handle);
        return static_cast<int>(run_dialogue(input, output, LineEnding::CRLF));
    }
    HandleSink output(out_handle);
    return static_cast<int>(run_dialogue(input, output, LineEnding::CRLF));
}

}  // namespace caliber
