#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "stream/byte_io.hpp"

// Editors on Windows save UTF-8 with a byte-order mark. Entries are ASCII in every set the
// program reads them from, so a mark at the very start of standard input is only ever that mark,
// never part of an entry: it is skipped, whatever the set, before anything reads the input.
namespace caliber {

inline constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

class WithoutByteOrderMark final : public ByteSource {
  public:
    explicit WithoutByteOrderMark(ByteSource& source) : source_(source) {}

    std::size_t read(char* buffer, std::size_t capacity) override {
        std::size_t got = source_.read(buffer, capacity);
        if (at_start_) {
            // A mark split over reads is gathered before it is judged.
            while (got > 0 && got < UTF8_BYTE_ORDER_MARK.size() && got < capacity &&
                   UTF8_BYTE_ORDER_MARK.starts_with(std::string_view(buffer, got))) {
                const std::size_t more = source_.read(buffer + got, capacity - got);
                if (more == 0) break;
                got += more;
            }
            at_start_ = false;
            if (std::string_view(buffer, got).starts_with(UTF8_BYTE_ORDER_MARK)) {
                got -= UTF8_BYTE_ORDER_MARK.size();
                std::memmove(buffer, buffer + UTF8_BYTE_ORDER_MARK.size(), got);
                if (got == 0) return source_.read(buffer, capacity);
            }
        }
        return got;
    }

  private:
    ByteSource& source_;
    bool at_start_ = true;
};

}  // namespace caliber
