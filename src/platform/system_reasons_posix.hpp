#pragma once

#include <locale.h>

#include <string>

// The C library's own words for why a stream failed (strerror), in the language of LC_MESSAGES
// and in a character set the program knows, whatever LC_CTYPE says: asked of the process's
// locale, gettext would give them in LC_CTYPE's set, which is plain ASCII ("???") under the C
// locale and Latin-1 or EUC-KR where the texts go out as UTF-8.
namespace caliber {

class SystemReasons {
  public:
    // Reads LC_MESSAGES from the environment.
    SystemReasons();
    ~SystemReasons();
    SystemReasons(const SystemReasons&) = delete;  // one owner frees the locale
    SystemReasons& operator=(const SystemReasons&) = delete;

    // Why `error` happened, in charset(); empty for 0.
    std::string reason_for(int error) const;
    // UTF-8, through a locale object of its own; the locale's own set only where no UTF-8
    // locale is installed at all.
    const std::string& charset() const { return charset_; }

  private:
    locale_t locale_ = nullptr;
    std::string charset_;
};

}  // namespace caliber
