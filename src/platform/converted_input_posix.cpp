/*
 * Pulls bytes from the source into held_, converts them with iconv into the caller's buffer and
 * keeps the unconverted tail for the next round. Once the source has ended, the tail is converted
 * first and the converter's own state is flushed last.
 */
#include "platform/converted_input_posix.hpp"

#include <cerrno>
#include <cstring>

namespace caliber {

namespace {

constexpr auto ICONV_FAILED = static_cast<std::size_t>(-1);
constexpr char NO_CHARACTER = '\xFF';

}  // namespace

ConvertedInput::~ConvertedInput() {
    iconv_close(converter_);
}

std::size_t ConvertedInput::convert_held(char* buffer, std::size_t capacity) {
    char* in = held_;
    std::size_t in_left = held_size_;
    char* out = buffer;
    std::size_t out_left = capacity;
    while (in_left > 0 && out_left > 0) {
        if (iconv(converter_, &in, &in_left, &out, &out_left) != ICONV_FAILED) break;
        // A sequence cut short waits for the rest, unless the input has ended.
        if (errno == E2BIG || (errno == EINVAL && !source_ended_)) break;
        *out++ = NO_CHARACTER;
        --out_left;
        ++in;
        --in_left;
    }
    // The tail moves to the front, where read appends the next bytes after it; the two places may
    // overlap, hence memmove.
    std::memmove(held_, in, in_left);
    held_size_ = in_left;
    return capacity - out_left;
}

std::size_t ConvertedInput::read(char* buffer, std::size_t capacity) {
    while (!finished_ && capacity > 0) {
        const std::size_t converted = convert_held(buffer, capacity);
        // A 0 would tell the caller that the input is over, so when nothing was converted the loop
        // reads on.
        if (converted > 0) return converted;
        if (source_ended_) {
            // The end of the input: the converter gives back what its state still holds.
            char* out = buffer;
            std::size_t out_left = capacity;
            iconv(converter_, nullptr, nullptr, &out, &out_left);
            finished_ = true;
            return capacity - out_left;
        }
        const std::size_t got = source_.read(held_ + held_size_, sizeof held_ - held_size_);
        // The loop then runs once more, so that convert_held turns a sequence cut short, such as a
        // lone last byte of UTF-16, into 0xFF.
        if (got == 0) source_ended_ = true;
        held_size_ += got;
    }
    return 0;
}

}  // namespace caliber
