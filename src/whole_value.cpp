#include "whole_value.hpp"

#include <algorithm>
#include <cstring>

#include "byte_classes.hpp"
#include "input_stream.hpp"
#include "stream_reading.hpp"

namespace caliber {

namespace {

class TextSource final : public ByteSource {
  public:
    explicit TextSource(std::string_view text) : text_(text) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t size = std::min(capacity, text_.size());
        std::memcpy(buffer, text_.data(), size);
        text_.remove_prefix(size);
        return size;
    }

  private:
    std::string_view text_;
};

}  // namespace

bool is_whole_value(std::string_view text, float& value) {
    // The input stream drops carriage returns and stops at Ctrl+Z; in a single argument those
    // bytes are simply not part of any value.
    const bool has_foreign_byte = std::any_of(text.begin(), text.end(), [](char c) {
        return is_white_space(static_cast<unsigned char>(c)) || c == '\x1A' || c == '\0';
    });
    if (text.empty() || has_foreign_byte) return false;
    TextSource source(text);
    InputStream in(source);
    return read_value(in, value) == ReadOutcome::number && in.peek() == InputStream::END;
}

}  // namespace caliber
