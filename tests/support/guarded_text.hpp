#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "stream/guarded_bytes.hpp"

namespace caliber::testing {

// Text laid out exactly as the guard's rule promises and no larger: the guard right after it,
// then BYTES_AFTER_GUARD stale bytes, in an allocation of its own on the heap. AddressSanitizer
// then reports any read past them. The stale bytes are digits unless given (they may be anything:
// digits are what a parser could mistake for more of an entry, white space what a scan could
// mistake for the end of one).
class GuardedText {
  public:
    explicit GuardedText(std::string_view text, char stale = '9')
        : size_(text.size()), storage_(new char[text.size() + GUARDED_TAIL]) {
        std::memcpy(storage_.get(), text.data(), text.size());
        storage_[size_] = GUARD;
        std::fill_n(storage_.get() + size_ + 1, BYTES_AFTER_GUARD, stale);
    }
    GuardedBytes bytes() const { return {storage_.get(), storage_.get() + size_}; }

  private:
    std::size_t size_;
    std::unique_ptr<char[]> storage_;
};

}  // namespace caliber::testing
