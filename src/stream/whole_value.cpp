#include "stream/whole_value.hpp"

#include <algorithm>
#include <cstring>

#include "number/byte_classes.hpp"
#include "stream/input_stream.hpp"
#include "stream/stream_reading.hpp"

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

// Arguments are short; a longer one is read across blocks like any long entry.
constexpr std::size_t ARGUMENT_BLOCK_SIZE = 256;

}  // namespace

bool is_whole_value(std::string_view text, float& value) {
    // The bytes the text rules would take out (or the guard) are not part of any value written
    // in a single argument: "4\r5" is not 45.
    const bool has_foreign_byte = std::any_of(text.begin(), text.end(), [](char c) {
        return is_white_space(static_cast<unsigned char>(c)) || is_removed_by_text_rules(c) ||
               c == GUARD;
    });
    if (text.empty() || has_foreign_byte) return false;
    TextSource source(text);
    BufferedInputStream<ARGUMENT_BLOCK_SIZE> in(source);
    return read_value(in, value) == ReadOutcome::number && in.peek() == InputStream::END;
}

}  // namespace caliber
