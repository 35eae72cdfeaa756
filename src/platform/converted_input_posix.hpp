#pragma once

#include <iconv.h>

#include <cstddef>

#include "stream/byte_io.hpp"

// Standard input in a set that is not ASCII with one byte a character (UTF-16, UTF-32,
// ISO-2022-JP), converted to UTF-8 as it is read, so that the one grammar finds the entries in
// it as in any other input. The converter keeps its state over the whole stream, as the output's
// does: a byte-order mark is read once, at the start, and ISO-2022-JP's shifts hold until the
// next. A byte that starts no character of the set comes through as 0xFF, which is never UTF-8:
// it can be no part of an entry, and a message shows it escaped.
namespace caliber {

class ConvertedInput final : public ByteSource {
  public:
    // `converter` (to UTF-8) is owned from here on.
    ConvertedInput(ByteSource& source, iconv_t converter)
        : source_(source), converter_(converter) {}
    ~ConvertedInput() override;
    ConvertedInput(const ConvertedInput&) = delete;  // one owner closes the converter
    ConvertedInput& operator=(const ConvertedInput&) = delete;

    std::size_t read(char* buffer, std::size_t capacity) override;

  private:
    // Converts what is held into `buffer`; the bytes written.
    std::size_t convert_held(char* buffer, std::size_t capacity);

    ByteSource& source_;
    iconv_t converter_;
    char held_[4096];
    std::size_t held_size_ = 0;
    bool source_ended_ = false;
    bool finished_ = false;
};

}  // namespace caliber
