#pragma once

#include <string>
#include <string_view>

#include "stream/input_stream.hpp"

namespace caliber::testing {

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
