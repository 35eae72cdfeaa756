// POSIX standard streams: raw bytes in, and out either raw (files, pipes, Shift_JIS terminals)
// or converted with iconv to the character set of the terminal's locale.
#include <iconv.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <string_view>

#include "dialogue.hpp"
#include "messages.hpp"
#include "standard_streams.hpp"

namespace caliber {

namespace {

class FileDescriptorSource final : public ByteSource {
  public:
    explicit FileDescriptorSource(int fd) : fd_(fd) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, capacity);
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno != EINTR) return 0;  // a closed or failing input ends it like its end
        }
    }

  private:
    int fd_;
};

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

class FileDescriptorSink final : public ByteSink {
  public:
    explicit FileDescriptorSink(int fd) : fd_(fd) {}
    bool write(const char* data, std::size_t size) override { return write_all(fd_, data, size); }

  private:
    int fd_;
};

// Converts each block from Shift_JIS to the terminal's character set. Blocks always hold whole
// texts, so no character is ever split between two of them.
class ConvertingSink final : public ByteSink {
  public:
    ConvertingSink(int fd, iconv_t converter) : fd_(fd), converter_(converter) {}
    ~ConvertingSink() override { iconv_close(converter_); }

    bool write(const char* data, std::size_t size) override {
        char* in = const_cast<char*>(data);  // iconv's signature; it does not write there
        std::size_t in_left = size;
        while (in_left > 0) {
            char converted[16 * 1024];
            char* out = converted;
            std::size_t out_left = sizeof converted;
            const std::size_t status = iconv(converter_, &in, &in_left, &out, &out_left);
            if (!write_all(fd_, converted, out - converted)) return false;
            if (status == static_cast<std::size_t>(-1) && errno != E2BIG) {
                // Not expected for the program's own texts; pass the rest on unconverted
                // rather than lose it.
                return write_all(fd_, in, in_left);
            }
        }
        // A stateful character set (ISO-2022-JP, say) goes back to its initial shift state at
        // the end of every block, so the terminal is never left shifted while the program waits.
        char reset[64];
        char* out = reset;
        std::size_t out_left = sizeof reset;
        iconv(converter_, nullptr, nullptr, &out, &out_left);
        return write_all(fd_, reset, out - reset);
    }

  private:
    int fd_;
    iconv_t converter_;
};

bool is_shift_jis(std::string_view charset) {
    for (const std::string_view name : {"SHIFT_JIS", "SHIFT-JIS", "SJIS", "CP932", "WINDOWS-31J",
                                        "MS_KANJI", "CSSHIFTJIS", "IBM-943", "PCK"}) {
        if (charset.size() == name.size() &&
            std::equal(charset.begin(), charset.end(), name.begin(), [](char a, char b) {
                return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b;
            })) {
            return true;
        }
    }
    return false;
}

// Whether every text of the program converts completely to the terminal's character set.
bool converts_all_texts(iconv_t converter) {
    for (const std::string_view text : {BANNER, MENU, CALIBER_PROMPT, DIAMETER_RESULT,
                                        DIAMETER_PROMPT, CALIBER_RESULT, INVALID_CHOICE_NOTICE}) {
        char* in = const_cast<char*>(text.data());
        std::size_t in_left = text.size();
        char converted[1024];
        char* out = converted;
        std::size_t out_left = sizeof converted;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) {
            return false;
        }
    }
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    return true;
}

// A converter to the terminal's character set, or none where the bytes go out as they are.
iconv_t terminal_converter() {
    const iconv_t none = reinterpret_cast<iconv_t>(-1);
    // Only the character set comes from the environment; the numeric conventions stay those of
    // the "C" locale, so the decimal separator stays a full stop.
    if (std::setlocale(LC_CTYPE, "") == nullptr) return none;
    const char* charset = nl_langinfo(CODESET);
    if (charset == nullptr || *charset == '\0' || is_shift_jis(charset)) return none;
    const iconv_t converter = iconv_open(charset, "CP932");
    if (converter == none) return none;
    if (!converts_all_texts(converter)) {
        iconv_close(converter);
        return none;
    }
    return converter;
}

}  // namespace

int run_on_standard_streams() {
    FileDescriptorSource input(STDIN_FILENO);
    if (::isatty(STDOUT_FILENO) == 1) {
        const iconv_t converter = terminal_converter();
        if (converter != reinterpret_cast<iconv_t>(-1)) {
            ConvertingSink output(STDOUT_FILENO, converter);
            return static_cast<int>(run_dialogue(input, output, LineEnding::LF));
        }
    }
    FileDescriptorSink output(STDOUT_FILENO);
    return static_cast<int>(run_dialogue(input, output, LineEnding::LF));
}

}  // namespace caliber
