#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "stream/byte_io.hpp"

// Byte sources and sinks over strings, for driving the program's streams from tests, fuzzers
// and benchmarks.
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
    explicit StringSink(LineEnding line_ending = LineEnding::lf) : ByteSink(line_ending) {}
    bool write(const char* data, std::size_t size) override {
        text.append(data, size);
        return true;
    }
    std::string text;
};

// A sink that refuses every write, like a full disk, and counts the attempts.
class FailingSink final : public ByteSink {
  public:
    bool write(const char*, std::size_t) override {
        ++writes;
        return false;
    }
    int writes = 0;
};

}  // namespace caliber::testing
