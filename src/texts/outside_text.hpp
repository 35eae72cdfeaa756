#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text that comes from outside (a typed token, an argument, the system's reason for a failure),
// read character by character in the character set it came in, and written in the one the
// program's texts are in. The platform knows both sets and gives the reader; this file holds
// the two it needs no converter for.
namespace caliber {

// A character of a text from outside, as its reader found it.
struct OutsideCharacter {
    // What the character is in Unicode; UNMAPPED where the reader knows it is a valid
    // character but does not map it (see ShiftJisText).
    static constexpr char32_t UNMAPPED = 0xFFFFFFFF;

    std::size_t size = 1;  // its bytes, at least one
    bool valid = false;    // false: a byte that starts no character of the set
    char32_t code_point = 0;
};

class OutsideText {
  public:
    virtual ~OutsideText() = default;
    // The character that `bytes` (not empty) starts with. A sequence cut short by the end of
    // `bytes` is invalid.
    virtual OutsideCharacter read(std::string_view bytes) const = 0;
    // Appends the valid `character`, whose bytes are `bytes`, in the character set of the
    // program's texts; false, with nothing appended, where that set has no such character.
    virtual bool append(const OutsideCharacter& character, std::string_view bytes,
                        std::string& out) const = 0;
};

// UTF-8 in and out, by RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF.
class Utf8Text final : public OutsideText {
  public:
    OutsideCharacter read(std::string_view bytes) const override;
    bool append(const OutsideCharacter&, std::string_view bytes, std::string& out) const override {
        out.append(bytes);
        return true;
    }
};

// Shift_JIS as code page 932 lays it out, in and out: one byte for ASCII and the half-width
// katakana, two for the rest; a pair that code page 932 does not assign is invalid. Only the
// characters that messages look for (ASCII, the half-width katakana and the full-width digits,
// signs and point) are mapped to Unicode; no other character of the set is a control character.
class ShiftJisText final : public OutsideText {
  public:
    OutsideCharacter read(std::string_view bytes) const override;
    bool append(const OutsideCharacter&, std::string_view bytes, std::string& out) const override {
        out.append(bytes);
        return true;
    }
};

}  // namespace caliber
