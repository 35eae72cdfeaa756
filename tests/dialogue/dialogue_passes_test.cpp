#include "dialogue/dialogue_passes.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "number/display.hpp"
#include "reference/iconv_oracle.hpp"
#include "texts/shift_jis_texts.hpp"
#include "texts/utf8_texts.hpp"

namespace caliber {
namespace {

// Each conversion's pass as a reader sees it, in each set built in: both ways the dialogue
// writes a pass (each text apart, or the joined texts of a buffered pass) give the screen
// written here, and its menu choice is the digit the menu names for it.
TEST(DialoguePasses, WriteEachConversionsScreenBothWays) {
    const std::string menu =
        "口径から直径に変換する場合は 1 を入力してください\n"
        "直径から口径に変換する場合は 2 を入力してください\n";
    struct Case {
        Conversion conversion;
        std::int32_t choice;
        float value;
        std::string screen;  // from the prompt to the result, the value's line left out
    };
    const Case cases[] = {
        {Conversion::to_mm, 1, 45.0f, "\n口径を入力してください\n直径 11.4mm (ミリ)です\n\n"},
        {Conversion::to_caliber, 2, 11.43f, "\n直径(mm)を入力してください\n45 口径です\n\n"},
    };
    for (const auto& [texts, charset] :
         {std::pair{&SHIFT_JIS_TEXTS, "CP932"}, std::pair{&UTF8_TEXTS, "UTF-8"}}) {
        const DialoguePasses passes(*texts);
        for (const Case& c : cases) {
            const std::optional<std::string> screen =
                reference::iconv_converted(c.screen, charset, "UTF-8");
            const std::optional<std::string> screen_and_menu =
                reference::iconv_converted(c.screen + menu, charset, "UTF-8");
            ASSERT_TRUE(screen && screen_and_menu) << charset;
            const DialoguePass& pass = passes.of(c.conversion);
            char number[DISPLAY_CAPACITY];
            const std::string shown(number, pass.display(pass.convert(c.value), number));
            EXPECT_EQ(std::string(pass.prompt) + std::string(pass.result_before) + shown +
                          std::string(pass.result_after),
                      *screen)
                << charset;
            EXPECT_EQ(std::string(pass.prompt_and_result_before) + shown +
                          std::string(pass.result_after_and_menu),
                      *screen_and_menu)
                << charset;
            EXPECT_EQ(menu_choice(c.conversion), c.choice);
            EXPECT_TRUE(is_menu_choice(c.choice));
            EXPECT_NE(ONE_DIGIT_MENU_CHOICES.digits & (1u << c.choice), 0u);
        }
    }
    for (const std::int32_t not_a_choice : {0, 3, -1, 10})
        EXPECT_FALSE(is_menu_choice(not_a_choice));
    EXPECT_EQ(ONE_DIGIT_MENU_CHOICES.digits, 0b110u);
}

}  // namespace
}  // namespace caliber
