#include "platform/charsets_posix.hpp"

#include <langinfo.h>

#include <cerrno>
#include <clocale>

#include "texts/charset_names.hpp"
#include "texts/euc_jp_texts.hpp"
#include "texts/shift_jis_texts.hpp"
#include "texts/utf8_texts.hpp"

namespace caliber {

namespace {

constexpr auto ICONV_FAILED = static_cast<std::size_t>(-1);

// The names C libraries give the character set of the C and POSIX locales: a port to a system
// whose library names it otherwise adds the name here.
constexpr bool names_ascii(std::string_view name) {
    return charset_name_is_one_of(name,
                                  {"ANSI_X3.4-1968", "ASCII", "US-ASCII", "646", "ISO646-US"});
}

// `text` converted whole by `converter`, which ends in its initial state, or nothing.
std::optional<std::string> converted(iconv_t converter, std::string_view text) {
    std::string result;
    char* in = const_cast<char*>(text.data());  // iconv's signature; it does not write there
    std::size_t in_left = text.size();
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    bool returning = false;  // all is converted; the converter returns to its initial state
    for (;;) {
        char block[1024];
        char* out = block;
        std::size_t out_left = sizeof block;
        const std::size_t status = returning ? iconv(converter, nullptr, nullptr, &out, &out_left)
                                             : iconv(converter, &in, &in_left, &out, &out_left);
        const int error = errno;
        result.append(block, static_cast<std::size_t>(out - block));
        if (status == ICONV_FAILED) {
            if (error != E2BIG) return std::nullopt;
        } else if (returning) {
            return result;
        } else {
            returning = true;
        }
    }
}

// Whether the set writes ASCII as ASCII, one byte a character, with no shift state: then the
// texts converted once can go out in any order, and entries are read from it as they are.
bool is_ascii_without_state(iconv_t converter) {
    constexpr std::string_view ASCII =
        "\t\n "
        "!\"#%&'()*+,-./"
        "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]_abcdefghijklmnopqrstuvwxyz{|}";
    const std::optional<std::string> bytes = converted(converter, ASCII);
    return bytes && *bytes == ASCII;
}

// Whether `converter` refuses the character `text` holds, taking nothing of it.
bool stops_at(iconv_t converter, std::string_view text) {
    char* in = const_cast<char*>(text.data());  // iconv's signature; it does not write there
    std::size_t in_left = text.size();
    char block[64];
    char* out = block;
    std::size_t out_left = sizeof block;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    const bool refused = iconv(converter, &in, &in_left, &out, &out_left) == ICONV_FAILED &&
                         errno == EILSEQ && in_left == text.size();
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    return refused;
}

bool holds_shift_state(std::string_view text) {
    return text.find_first_of("\x1B\x0E\x0F") != std::string_view::npos;
}

}  // namespace

std::unique_ptr<OutputCharset> OutputCharset::named(std::string_view name) {
    std::unique_ptr<OutputCharset> charset(new OutputCharset());
    charset->name_ = std::string(name);
    if (names_shift_jis(name)) {
        charset->texts_charset_ = "CP932";
        charset->texts_ = SHIFT_JIS_TEXTS;
        return charset;
    }
    // Built in, as the Japanese locales' sets: no converter to load and nothing converted at
    // the start.
    if (names_euc_jp(name)) {
        charset->texts_charset_ = "EUC-JP";
        charset->texts_ = EUC_JP_TEXTS;
        return charset;
    }
    charset->texts_charset_ = "UTF-8";
    charset->texts_ = UTF8_TEXTS;
    if (names_utf8(name)) return charset;
    if (name.empty()) return nullptr;
    const iconv_t converter = iconv_open(charset->name_.c_str(), "UTF-8");
    if (converter == NO_CONVERTER) return nullptr;
    const iconv_t back = iconv_open("UTF-8", charset->name_.c_str());
    // A converter holds a text only where the text comes back from it as it was: one that
    // replaces or drops what it cannot hold (//TRANSLIT, //IGNORE) converts without failing.
    const auto holds = [&](std::string_view utf8, std::optional<std::string>& text) {
        text = converted(converter, utf8);
        return text && back != NO_CONVERTER && converted(back, *text) == utf8;
    };
    bool holds_every_text = true;
    bool has_state = !is_ascii_without_state(converter);
    for (std::size_t i = 0; i < TEXT_COUNT && holds_every_text; ++i) {
        std::optional<std::string> text;
        holds_every_text = holds(UTF8_TEXTS[static_cast<Text>(i)], text);
        if (holds_every_text) {
            has_state = has_state || holds_shift_state(*text);
            charset->converted_[i] = std::move(*text);
        }
    }
    // Text from outside that the set cannot hold is escaped, so its converter must stop at such
    // a character rather than replace or skip it. U+10FFFF is held by the Unicode sets alone.
    constexpr std::string_view NONE_BUT_UNICODE = "\xF4\x8F\xBF\xBF";
    std::optional<std::string> probe;
    const bool refuses_what_it_lacks =
        holds(NONE_BUT_UNICODE, probe) || stops_at(converter, NONE_BUT_UNICODE);
    iconv_close(converter);
    if (back != NO_CONVERTER) iconv_close(back);
    if (!holds_every_text || !refuses_what_it_lacks) return nullptr;
    if (has_state) {
        charset->streams_ = true;  // the UTF-8 texts, through a converter of the stream's own
        return charset;
    }
    charset->texts_charset_ = charset->name_;
    charset->texts_ = TextSet::of([&](Text text) {
        return std::string_view(charset->converted_[static_cast<std::size_t>(text)]);
    });
    return charset;
}

iconv_t OutputCharset::open_stream_converter() const {
    return streams_ ? iconv_open(name_.c_str(), texts_charset_.c_str()) : NO_CONVERTER;
}

iconv_t OutputCharset::open_input_converter() const {
    return streams_ ? iconv_open(texts_charset_.c_str(), name_.c_str()) : NO_CONVERTER;
}

std::unique_ptr<OutputCharset> locale_charset() {
    // Only the character set and the language of messages come from the environment; the
    // numeric conventions stay those of the "C" locale, so the decimal separator stays a full
    // stop.
    std::setlocale(LC_MESSAGES, "");
    const char* charset = std::setlocale(LC_CTYPE, "") == nullptr ? nullptr : nl_langinfo(CODESET);
    if (charset != nullptr && *charset != '\0' && !names_ascii(charset)) {
        std::unique_ptr<OutputCharset> output = OutputCharset::named(charset);
        if (output && output->reads_as_ascii()) return output;
    }
    return OutputCharset::named("UTF-8");
}

namespace {

// Text in a set that iconv reads, character by character, shown in the texts' set.
class IconvText final : public OutsideText {
  public:
    IconvText(std::string from, std::string to) : from_(std::move(from)), to_(std::move(to)) {}
    ~IconvText() override {
        for (const iconv_t converter : {decoder_, encoder_}) {
            if (converter != NO_CONVERTER) iconv_close(converter);
        }
    }
    IconvText(const IconvText&) = delete;  // one owner closes the converters
    IconvText& operator=(const IconvText&) = delete;

    OutsideCharacter read(std::string_view bytes) const override {
        if (names_utf8(from_)) return Utf8Text().read(bytes);
        if (!opened(decoder_, "UTF-32BE", from_)) return ascii_only(bytes);
        // Room for one character only: what iconv takes to fill it is that character. This
        // needs no telling of a sequence cut short (EINVAL) from an invalid one (EILSEQ), which
        // glibc's converters do not all tell alike.
        char* in = const_cast<char*>(bytes.data());  // iconv does not write there
        std::size_t in_left = bytes.size();
        unsigned char code[4];
        char* out = reinterpret_cast<char*>(code);
        std::size_t out_left = sizeof code;
        iconv(decoder_, nullptr, nullptr, nullptr, nullptr);
        iconv(decoder_, &in, &in_left, &out, &out_left);
        if (out_left != 0) return {};
        // A character that the set writes as two code points (EUC-JISX0213's A4 F7, か and
        // U+309A) leaves the second in the converter's state: no one code point is the
        // character, and where the texts' set cannot hold it, its bytes are shown.
        unsigned char second[8];
        char* second_out = reinterpret_cast<char*>(second);
        std::size_t second_left = sizeof second;
        iconv(decoder_, nullptr, nullptr, &second_out, &second_left);
        if (second_left != sizeof second) {
            return {bytes.size() - in_left, true, OutsideCharacter::UNMAPPED};
        }
        return {bytes.size() - in_left, true,
                static_cast<char32_t>(code[0]) << 24 | static_cast<char32_t>(code[1]) << 16 |
                    static_cast<char32_t>(code[2]) << 8 | code[3]};
    }

    bool append(const OutsideCharacter& character, std::string_view bytes,
                std::string& out) const override {
        if (from_ == to_) {
            out.append(bytes);
            return true;
        }
        // Where iconv has no converter from the set, only ASCII was read, and ASCII is the same
        // in every set the texts are in.
        if (!opened(encoder_, to_, from_)) {
            if (character.code_point >= 0x80) return false;
            out.append(bytes);
            return true;
        }
        // The character's own bytes, converted as one from its set: a character that the set
        // writes as two code points (EUC-JISX0213's A4 F7, か and U+309A) comes out whole, where
        // one code point at a time would keep the first only.
        const std::optional<std::string> text = converted(encoder_, bytes);
        if (!text) return false;
        out.append(*text);
        return true;
    }

  private:
    // Where iconv has no converter for the set: ASCII read as ASCII, every other byte escaped.
    static OutsideCharacter ascii_only(std::string_view bytes) {
        const auto byte = static_cast<unsigned char>(bytes[0]);
        return byte < 0x80 ? OutsideCharacter{1, true, byte} : OutsideCharacter{};
    }
    // Opens `converter` at its first use; false where iconv has none.
    static bool opened(iconv_t& converter, const std::string& to, const std::string& from) {
        if (converter == NO_CONVERTER) converter = iconv_open(to.c_str(), from.c_str());
        return converter != NO_CONVERTER;
    }

    std::string from_;
    std::string to_;
    mutable iconv_t decoder_ = NO_CONVERTER;
    mutable iconv_t encoder_ = NO_CONVERTER;
};

}  // namespace

std::unique_ptr<OutsideText> outside_text_reader(const std::string& from, const std::string& to) {
    if (names_utf8(from) && names_utf8(to)) return std::make_unique<Utf8Text>();
    if (names_shift_jis(from) && names_shift_jis(to)) return std::make_unique<ShiftJisText>();
    return std::make_unique<IconvText>(from, to);
}

}  // namespace caliber
