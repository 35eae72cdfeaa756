#pragma once

#include <iconv.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "texts/outside_text.hpp"
#include "texts/text_set.hpp"

// The character sets of a POSIX process: which set of the program's texts goes out, how, and
// how text from outside is read in. Shift_JIS, UTF-8 and EUC-JP are written from the texts built
// into the program, with no converter; any other set that iconv knows and that can hold every text
// is converted once, at the start, or (where it is not ASCII with one byte a character, as
// UTF-16 or ISO-2022-JP) converted as it streams out.
namespace caliber {

// What iconv_open returns where it has no converter: (iconv_t)-1, by POSIX.
inline const iconv_t NO_CONVERTER =
    reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)

class OutputCharset {
  public:
    // The set `name` names, or nothing where iconv does not know it or it cannot hold every
    // text (ISO-8859-1, say).
    static std::unique_ptr<OutputCharset> named(std::string_view name);
    OutputCharset(const OutputCharset&) = delete;  // the texts may point into converted_
    OutputCharset& operator=(const OutputCharset&) = delete;

    // The texts, in the set that the program writes them in; that is the output's own except
    // where the output streams through a converter (texts_charset() is UTF-8 then).
    const TextSet& texts() const { return texts_; }
    const std::string& texts_charset() const { return texts_charset_; }
    // A new converter from the texts to the output, for a stream of its own; NO_CONVERTER where
    // the texts go out as they are.
    iconv_t open_stream_converter() const;
    // A new converter from the output's set to the texts', for standard input where it is
    // read in a set that streams; NO_CONVERTER where the input is read as it is.
    iconv_t open_input_converter() const;
    // Whether text of this set can be read byte by byte as ASCII, as the readers of entries do.
    bool reads_as_ascii() const { return !streams_; }

  private:
    OutputCharset() = default;

    std::string name_;
    std::string texts_charset_;
    TextSet texts_;
    bool streams_ = false;
    std::string converted_[TEXT_COUNT];  // the texts converted once, where they were
};

// The character set of LC_CTYPE once the locale is taken from the environment, where it is one
// the program can write its texts in; UTF-8 where the locale is plain ASCII (unset, C, POSIX),
// is not installed, or cannot hold the texts: a terminal today is almost always UTF-8. Its
// texts_charset() is the set the program reads as well.
std::unique_ptr<OutputCharset> locale_charset();

// A reader of text in `from`, writing it in `to` (the texts' set): without a converter where
// both are UTF-8 or both Shift_JIS, else through iconv, opened at its first use. A byte that
// the converter cannot read, or a character it cannot write, is escaped by the message.
std::unique_ptr<OutsideText> outside_text_reader(const std::string& from, const std::string& to);

}  // namespace caliber
