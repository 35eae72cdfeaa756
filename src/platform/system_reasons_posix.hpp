#pragma once

#include <locale.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "texts/outside_text.hpp"

// The C library's own words for why a stream failed (strerror), in the language of LC_MESSAGES
// and in a character set the program knows, whatever LC_CTYPE says: asked of the process's
// locale, gettext would give them in LC_CTYPE's set, which is plain ASCII ("???") under the C
// locale and Latin-1 or EUC-KR where the texts go out as UTF-8.
namespace caliber {

class SystemReasons {
  public:
    // Nothing is loaded until a reason or the set is first asked for: the locale object costs
    // more memory (a UTF-8 LC_CTYPE, and the converters' list) than a run without a failure
    // should pay.
    SystemReasons() = default;
    ~SystemReasons();
    SystemReasons(const SystemReasons&) = delete;  // one owner frees the locale
    SystemReasons& operator=(const SystemReasons&) = delete;

    // Why `error` happened, in charset(); empty for 0.
    std::string reason_for(int error) const;
    // UTF-8, through a locale object of its own (LC_MESSAGES read from the environment); the
    // locale's own set only where no UTF-8 locale is installed at all.
    const std::string& charset() const;

  private:
    void load() const;

    mutable bool loaded_ = false;
    mutable locale_t locale_ = nullptr;
    mutable std::string charset_;
};

// The reader of the reasons, in the set they come in, writing the texts' set `texts_charset`:
// made by `outside_text_reader` when a reason is first read, so that the set is asked for only
// then.
class SystemReasonsText final : public OutsideText {
  public:
    SystemReasonsText(const SystemReasons& reasons, std::string texts_charset)
        : reasons_(reasons), texts_charset_(std::move(texts_charset)) {}

    OutsideCharacter read(std::string_view bytes) const override { return reader().read(bytes); }
    bool append(const OutsideCharacter& character, std::string_view bytes,
                std::string& out) const override {
        return reader().append(character, bytes, out);
    }

  private:
    const OutsideText& reader() const;

    const SystemReasons& reasons_;
    std::string texts_charset_;
    mutable std::unique_ptr<OutsideText> reader_;
};

}  // namespace caliber
