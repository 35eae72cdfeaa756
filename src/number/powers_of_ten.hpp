#pragma once

#include <cstdint>

#include "number/value_range.hpp"

// The powers of ten that the evaluation of entries multiplies by, kept once for both of its
// paths.
namespace caliber {

// 10^-65 to 10^38, each the double nearest to it, ties to even. Both paths rely on that
// rounding (an error of at most half a unit, 2^-53 relative), which the language does not
// promise for decimal literals: so they are written in hexadecimal, generated once by
// tools/powers_of_ten.py, and a test checks each one against the exact power. From 10^0 to
// 10^22 they are exact: 10^22 is the largest power of ten a double holds exactly.
//
// The range: the exact path scales the first (up to) 19 digits of every entry that is neither
// zero nor infinite by the rules of value_range.hpp; the fast path takes 10^-22 to 10^22.
inline constexpr int LOWEST_POWER_OF_TEN = LOWEST_ROUNDED_POSITION - MAX_SHORT_SIGNIFICAND_DIGITS;
inline constexpr int HIGHEST_POWER_OF_TEN = HIGHEST_ROUNDED_POSITION - 1;
inline constexpr double POWERS_OF_TEN[HIGHEST_POWER_OF_TEN - LOWEST_POWER_OF_TEN + 1] = {
    0x1.0d9976a5d5297p-216, 0x1.50ffd44f4a73dp-213, 0x1.a53fc9631d10dp-210,  // 10^-65 to 10^-63
    0x1.0747ddddf22a8p-206, 0x1.4919d5556eb52p-203, 0x1.9b604aaaca626p-200,  // 10^-62 to 10^-60
    0x1.011c2eaabe7d8p-196, 0x1.41633a556e1cep-193, 0x1.91bc08eac9a41p-190,  // 10^-59 to 10^-57
    0x1.f62b0b257c0d2p-187, 0x1.39dae6f76d883p-183, 0x1.8851a0b548ea4p-180,  // 10^-56 to 10^-54
    0x1.ea6608e29b24dp-177, 0x1.327fc58da0f70p-173, 0x1.7f1fb6f10934cp-170,  // 10^-53 to 10^-51
    0x1.dee7a4ad4b81fp-167, 0x1.2b50c6ec4f313p-163, 0x1.7624f8a762fd8p-160,  // 10^-50 to 10^-48
    0x1.d3ae36d13bbcep-157, 0x1.244ce242c5561p-153, 0x1.6d601ad376ab9p-150,  // 10^-47 to 10^-45
    0x1.c8b8218854567p-147, 0x1.1d7314f534b61p-143, 0x1.64cfda3281e39p-140,  // 10^-44 to 10^-42
    0x1.be03d0bf225c7p-137, 0x1.16c262777579cp-133, 0x1.5c72fb1552d83p-130,  // 10^-41 to 10^-39
    0x1.b38fb9daa78e4p-127, 0x1.1039d428a8b8fp-123, 0x1.54484932d2e72p-120,  // 10^-38 to 10^-36
    0x1.a95a5b7f87a0fp-117, 0x1.09d8792fb4c49p-113, 0x1.4c4e977ba1f5cp-110,  // 10^-35 to 10^-33
    0x1.9f623d5a8a733p-107, 0x1.039d665896880p-103, 0x1.4484bfeebc2a0p-100,  // 10^-32 to 10^-30
    0x1.95a5efea6b347p-97,  0x1.fb0f6be506019p-94,  0x1.3ce9a36f23c10p-90,   // 10^-29 to 10^-27
    0x1.8c240c4aecb14p-87,  0x1.ef2d0f5da7dd9p-84,  0x1.357c299a88ea7p-80,   // 10^-26 to 10^-24
    0x1.82db34012b251p-77,  0x1.e392010175ee6p-74,  0x1.2e3b40a0e9b4fp-70,   // 10^-23 to 10^-21
    0x1.79ca10c924223p-67,  0x1.d83c94fb6d2acp-64,  0x1.2725dd1d243acp-60,   // 10^-20 to 10^-18
    0x1.70ef54646d497p-57,  0x1.cd2b297d889bcp-54,  0x1.203af9ee75616p-50,   // 10^-17 to 10^-15
    0x1.6849b86a12b9bp-47,  0x1.c25c268497682p-44,  0x1.19799812dea11p-40,   // 10^-14 to 10^-12
    0x1.5fd7fe1796495p-37,  0x1.b7cdfd9d7bdbbp-34,  0x1.12e0be826d695p-30,   // 10^-11 to 10^-9
    0x1.5798ee2308c3ap-27,  0x1.ad7f29abcaf48p-24,  0x1.0c6f7a0b5ed8dp-20,   // 10^-8 to 10^-6
    0x1.4f8b588e368f1p-17,  0x1.a36e2eb1c432dp-14,  0x1.0624dd2f1a9fcp-10,   // 10^-5 to 10^-3
    0x1.47ae147ae147bp-7,   0x1.999999999999ap-4,   0x1.0000000000000p+0,    // 10^-2 to 10^0
    0x1.4000000000000p+3,   0x1.9000000000000p+6,   0x1.f400000000000p+9,    // 10^1 to 10^3
    0x1.3880000000000p+13,  0x1.86a0000000000p+16,  0x1.e848000000000p+19,   // 10^4 to 10^6
    0x1.312d000000000p+23,  0x1.7d78400000000p+26,  0x1.dcd6500000000p+29,   // 10^7 to 10^9
    0x1.2a05f20000000p+33,  0x1.74876e8000000p+36,  0x1.d1a94a2000000p+39,   // 10^10 to 10^12
    0x1.2309ce5400000p+43,  0x1.6bcc41e900000p+46,  0x1.c6bf526340000p+49,   // 10^13 to 10^15
    0x1.1c37937e08000p+53,  0x1.6345785d8a000p+56,  0x1.bc16d674ec800p+59,   // 10^16 to 10^18
    0x1.158e460913d00p+63,  0x1.5af1d78b58c40p+66,  0x1.b1ae4d6e2ef50p+69,   // 10^19 to 10^21
    0x1.0f0cf064dd592p+73,  0x1.52d02c7e14af6p+76,  0x1.a784379d99db4p+79,   // 10^22 to 10^24
    0x1.08b2a2c280291p+83,  0x1.4adf4b7320335p+86,  0x1.9d971e4fe8402p+89,   // 10^25 to 10^27
    0x1.027e72f1f1281p+93,  0x1.431e0fae6d721p+96,  0x1.93e5939a08ceap+99,   // 10^28 to 10^30
    0x1.f8def8808b024p+102, 0x1.3b8b5b5056e17p+106, 0x1.8a6e32246c99cp+109,  // 10^31 to 10^33
    0x1.ed09bead87c03p+112, 0x1.3426172c74d82p+116, 0x1.812f9cf7920e3p+119,  // 10^34 to 10^36
    0x1.e17b84357691bp+122, 0x1.2ced32a16a1b1p+126,                          // 10^37 to 10^38
};

// 10^k as a double, for LOWEST_POWER_OF_TEN <= k <= HIGHEST_POWER_OF_TEN.
constexpr double power_of_ten(std::int64_t k) {
    return POWERS_OF_TEN[k - LOWEST_POWER_OF_TEN];
}

// 10^0 to 10^19, all the powers of ten a 64-bit integer holds, for folding digits into one.
inline constexpr auto INTEGER_POWERS_OF_TEN = [] {
    struct {
        std::uint64_t power[MAX_SHORT_SIGNIFICAND_DIGITS + 1];
    } table{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : table.power) {
        entry = power;
        power *= 10;  // wraps after the last entry, which is never used
    }
    return table;
}();

}  // namespace caliber
