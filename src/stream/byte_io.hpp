#pragma once

#include <cstddef>

// The only doors between the dialogue and the outside world. The platform layer supplies the
// real ones; tests supply strings.
namespace caliber {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Fills up to `capacity` bytes, blocking until at least one is there. Returns 0 at the end of
    // the input, and also when reading fails: either way nothing more will come.
    virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

// How lines end where a sink's bytes go: chosen once, by whoever makes the sink (the platform,
// or a test), and written only by the OutputBuffer that writes to it.
enum class LineEnding { lf, crlf };

class ByteSink {
  public:
    explicit ByteSink(LineEnding line_ending = LineEnding::lf) : line_ending_(line_ending) {}
    virtual ~ByteSink() = default;
    LineEnding line_ending() const { return line_ending_; }
    // Writes all `size` bytes, or returns false when that is no longer possible.
    virtual bool write(const char* data, std::size_t size) = 0;

  private:
    LineEnding line_ending_;
};

}  // namespace caliber
