/*
 * Checks TransliterateGeorgian, which turns Latin-typed text into Georgian script letter by
 * letter. The first test pins the letter table. The next two cover capitals that fall back to
 * lower case and bytes that must come through unchanged. The last mixes these rules in sentences
 * with spaces, digits and punctuation.
 */
#include "engine/ui/georgian.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {
namespace {

TEST(Georgian, EveryLetterOfTheLayout) {
    // The 33 entries are the 26 lower-case letters plus the capitals T, J, R, S, C, Z and W.
    const struct {
        char latin;
        const char* georgian;
    } kLayout[] = {
        {'a', "ა"}, {'b', "ბ"}, {'g', "გ"}, {'d', "დ"}, {'e', "ე"}, {'v', "ვ"}, {'z', "ზ"},
        {'T', "თ"}, {'i', "ი"}, {'k', "კ"}, {'l', "ლ"}, {'m', "მ"}, {'n', "ნ"}, {'o', "ო"},
        {'p', "პ"}, {'J', "ჟ"}, {'r', "რ"}, {'s', "ს"}, {'t', "ტ"}, {'u', "უ"}, {'f', "ფ"},
        {'q', "ქ"}, {'R', "ღ"}, {'y', "ყ"}, {'S', "შ"}, {'C', "ჩ"}, {'c', "ც"}, {'Z', "ძ"},
        {'w', "წ"}, {'W', "ჭ"}, {'x', "ხ"}, {'j', "ჯ"}, {'h', "ჰ"},
    };
    for (const auto& letter : kLayout) {
        EXPECT_EQ(TransliterateGeorgian(std::string(1, letter.latin)), letter.georgian)
            << letter.latin;
    }
}

TEST(Georgian, CapitalsWithoutTheirOwnLetterActLikeLowerCase) {
    EXPECT_EQ(TransliterateGeorgian("ABGDEVIKLMNOPUFQYXH"), "აბგდევიკლმნოპუფქყხჰ");
    // The seven capitals with a letter of their own differ from their lower case.
    EXPECT_EQ(TransliterateGeorgian("TtJjRrSsCcZzWw"), "თტჟჯღრშსჩცძზჭწ");
}

TEST(Georgian, EverythingElsePassesThrough) {
    EXPECT_EQ(TransliterateGeorgian(""), "");
    EXPECT_EQ(TransliterateGeorgian("0123456789 .,:;!?-+()[]{}%/\\'\"\t\n@#$&*_=<>|~^`"),
              "0123456789 .,:;!?-+()[]{}%/\\'\"\t\n@#$&*_=<>|~^`");
    // Text that is already Georgian, or any other non-ASCII UTF-8, is left alone.
    EXPECT_EQ(TransliterateGeorgian("ქართული é ж"), "ქართული é ж");
    // 0xff occurs in no valid UTF-8, yet it must pass while its neighbours are converted. The
    // literal is split because b is a hex digit and would join the escape.
    EXPECT_EQ(TransliterateGeorgian(std::string("a\xff"
                                                "b")),
              "ა\xff"
              "ბ");
}

TEST(Georgian, GameSentences) {
    EXPECT_EQ(TransliterateGeorgian("mogwons Seni saqcieli ?"), "მოგწონს შენი საქციელი ?");
    EXPECT_EQ(TransliterateGeorgian("talRa 10"), "ტალღა 10");
    EXPECT_EQ(TransliterateGeorgian("xinkali: 25"), "ხინკალი: 25");
}

}  // namespace
}  // namespace engine::testing
