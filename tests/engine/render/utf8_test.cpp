// Text from data files decodes to code points; anything malformed becomes U+FFFD, one per
// bad byte, and decoding always moves on.
#include "engine/render/utf8.hpp"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

TEST(Utf8, DecodesValidTextAndReplacesEachBrokenSequence) {
    struct Case {
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"Wave 3", U"Wave 3"},
        {"\xe1\x83\x92\xe1\x83\x90", U"\u10D2\u10D0"},  // Georgian gani, an
        {"\xc3\xa9\xf0\x9f\x98\x80", U"\u00E9\U0001F600"},
        {"a\x80z", U"a\uFFFDz"},                            // stray continuation byte
        {"\xc0\xaf", U"\uFFFD\uFFFD"},                      // overlong '/'
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"ok\xe1\x83", U"ok\uFFFD\uFFFD"},                  // cut off at the end
        {"\xe1"
         "A",
         U"\uFFFDA"},  // lead byte then ASCII
        {"\xff\xfe", U"\uFFFD\uFFFD"},
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const Case& c : cases) {
        std::u32string got = DecodeUtf8(c.text);
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

}  // namespace
}  // namespace engine::testing
