#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "byte_io.hpp"
#include "input_stream.hpp"
#include "stream_reading.hpp"

namespace caliber::testing {

// Hands out a string's bytes at most `chunk` at a time, as a pipe might.
class StringSource final : public ByteSource {
  public:
    explicit StringSource(std::string_view data, std::size_t chunk = SIZE_MAX)
        : data_(data), chunk_(chunk) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t n = std::min({capacity, chunk_, data_.size() - position_});
        std::copy_n(data_.data() + position_, n, buffer);
        position_ += n;
        return n;
    }

  private:
    std::string_view data_;
    std::size_t chunk_;
    std::size_t position_ = 0;
};

class StringSink final : public ByteSink {
  public:
    bool write(const char* data, std::size_t size) override {
        text.append(data, size);
        return true;
    }
    std::string text;
};

// The first value entry of `text`, read and evaluated as the dialogue does, and the bytes that
// stay unread after it.
struct ValueRead {
    ReadOutcome outcome;
    float value;
    std::string rest;
};

inline ValueRead read_value_from(std::string_view text, std::size_t chunk = SIZE_MAX) {
    StringSource source(text, chunk);
    InputStream in(source);
    ValueRead result{ReadOutcome::end_of_input, 0.0f, {}};
    result.outcome = read_value(in, result.value);
    for (int c = in.peek(); c != InputStream::END; in.advance(), c = in.peek()) {
        result.rest.push_back(static_cast<char>(c));
    }
    return result;
}

// Text laid out as an InputStream buffers it, for the in-place parsers: the guard right after
// it, then read-ahead bytes that are digits, so that a parser that looked past the guard would
// be caught.
class GuardedText {
  public:
    explicit GuardedText(std::string_view text) : storage_(text) {
        storage_.push_back(GUARD);
        storage_.append(READ_AHEAD - 1, '9');
    }
    GuardedBytes bytes() const {
        const char* const begin = storage_.data();
        return {begin, begin + storage_.size() - READ_AHEAD};
    }

  private:
    std::string storage_;
};

}  // namespace caliber::testing
