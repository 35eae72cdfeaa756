#include "platform/system_reasons_posix.hpp"

#include <langinfo.h>

#include <cstring>

#include "platform/charsets_posix.hpp"

namespace caliber {

namespace {

// LC_MESSAGES as the environment names it, or the C locale's (English) where that locale is
// not installed, as setlocale would leave it.
locale_t messages_locale() {
    const locale_t named = newlocale(LC_MESSAGES_MASK, "", nullptr);
    return named != nullptr ? named : newlocale(LC_MESSAGES_MASK, "C", nullptr);
}

}  // namespace

void SystemReasons::load() const {
    if (loaded_) return;
    loaded_ = true;
    const locale_t messages = messages_locale();
    // gettext converts a translation to the character set of the LC_CTYPE in use, so the
    // locale object's own LC_CTYPE decides it.
    locale_ = messages == nullptr ? nullptr : newlocale(LC_CTYPE_MASK, "C.UTF-8", messages);
    if (locale_ != nullptr) {
        charset_ = "UTF-8";
        return;
    }
    if (messages != nullptr) freelocale(messages);
    const char* const codeset = nl_langinfo(CODESET);
    charset_ = codeset != nullptr && *codeset != '\0' ? codeset : "ANSI_X3.4-1968";
}

SystemReasons::~SystemReasons() {
    if (locale_ != nullptr) freelocale(locale_);
}

std::string SystemReasons::reason_for(int error) const {
    if (error == 0) return {};
    load();
    return locale_ != nullptr ? strerror_l(error, locale_) : std::strerror(error);
}

const std::string& SystemReasons::charset() const {
    load();
    return charset_;
}

const OutsideText& SystemReasonsText::reader() const {
    if (!reader_) reader_ = outside_text_reader(reasons_.charset(), texts_charset_);
    return *reader_;
}

}  // namespace caliber
