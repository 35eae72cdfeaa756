#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "texts/text_names.hpp"

// A set of every text the program writes (named by Text, which the build makes from
// texts/texts.tsv), in one character set. The program writes a whole set in the character set
// of its output, chosen once at the start, so no text is converted again while it runs.
namespace caliber {

class TextSet {
  public:
    // The set whose text `text_of(t)` gives for each t.
    template <class TextOf>
    static constexpr TextSet of(TextOf text_of) {
        TextSet set;
        for (std::size_t i = 0; i < TEXT_COUNT; ++i) set.texts_[i] = text_of(static_cast<Text>(i));
        return set;
    }
    constexpr std::string_view operator[](Text text) const {
        return texts_[static_cast<std::size_t>(text)];
    }

  private:
    std::array<std::string_view, TEXT_COUNT> texts_{};
};

}  // namespace caliber
