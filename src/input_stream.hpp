#pragma once

#include <cstddef>
#include <string_view>

#include "byte_io.hpp"

namespace caliber {

// Buffered input with the text-stream rules applied to every block as it arrives: each 0x0D
// byte is dropped, and a 0x1A byte ends the input for good. The readers of entries look at one
// byte at a time through peek()/advance(), but the source is asked for large blocks only.
class InputStream {
  public:
    static constexpr int END = -1;
    static constexpr std::size_t BLOCK_SIZE = 64 * 1024;

    explicit InputStream(ByteSource& source) : source_(source) {}

    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    int peek() {
        if (next_ == end_ && !refill()) return END;
        return static_cast<unsigned char>(*next_);
    }
    void advance() { ++next_; }

    // The bytes already buffered (possibly none), for a reader that parses in place, and the
    // way to consume some of them.
    std::string_view buffered() const { return {next_, static_cast<std::size_t>(end_ - next_)}; }
    void skip(std::size_t count) { next_ += count; }

    // Consumes bytes for as long as `accept(byte)` returns true, across blocks, and stops at the
    // first byte refused (which stays unread) or at the end of the input. The loop over a block
    // runs on local pointers, which is what makes reading large inputs fast.
    template <class Accept>
    void consume_while(Accept accept) {
        for (;;) {
            if (next_ == end_ && !refill()) return;
            char* p = next_;
            char* const end = end_;
            while (p != end && accept(static_cast<unsigned char>(*p))) ++p;
            next_ = p;
            if (p != end) return;
        }
    }

  private:
    bool refill();

    ByteSource& source_;
    bool ended_ = false;
    char* next_ = buffer_;
    char* end_ = buffer_;
    char buffer_[BLOCK_SIZE];
};

}  // namespace caliber
