/*
 * Replaces ASCII letters with Georgian ones through a 128-entry table built at compile time,
 * copying the other bytes unchanged.
 */
#include "engine/ui/georgian.hpp"

#include <array>

namespace engine {
namespace {

// Unicode code point of the Georgian letter for each ASCII letter, 0 for none.
constexpr std::array<char32_t, 128> BuildTable() {
    std::array<char32_t, 128> table{};
    constexpr struct {
        char latin;
        char32_t georgian;
    } kLetters[] = {
        {'a', U'ა'}, {'b', U'ბ'}, {'g', U'გ'}, {'d', U'დ'}, {'e', U'ე'}, {'v', U'ვ'}, {'z', U'ზ'},
        {'T', U'თ'}, {'i', U'ი'}, {'k', U'კ'}, {'l', U'ლ'}, {'m', U'მ'}, {'n', U'ნ'}, {'o', U'ო'},
        {'p', U'პ'}, {'J', U'ჟ'}, {'r', U'რ'}, {'s', U'ს'}, {'t', U'ტ'}, {'u', U'უ'}, {'f', U'ფ'},
        {'q', U'ქ'}, {'R', U'ღ'}, {'y', U'ყ'}, {'S', U'შ'}, {'C', U'ჩ'}, {'c', U'ც'}, {'Z', U'ძ'},
        {'w', U'წ'}, {'W', U'ჭ'}, {'x', U'ხ'}, {'j', U'ჯ'}, {'h', U'ჰ'},
    };
    for (const auto& letter : kLetters) {
        table[static_cast<unsigned char>(letter.latin)] = letter.georgian;
    }
    // Runs after the lower-case letters are in, since it copies from them: 'A' is still 0 and
    // takes the entry of 'a', while 'T' has its own letter and keeps it.
    for (char upper = 'A'; upper <= 'Z'; ++upper) {
        const auto index = static_cast<unsigned char>(upper);
        if (table[index] == 0) {
            table[index] = table[static_cast<unsigned char>(upper - 'A' + 'a')];
        }
    }
    return table;
}

constexpr std::array<char32_t, 128> kTable = BuildTable();

// For U+10D0 the bytes are E1 83 90: the top 4 bits, the middle 6 and the low 6.
void AppendUtf8(std::string& out, char32_t c) {
    // Every Georgian letter lies in U+10A0..U+10FF: three bytes.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

}  // namespace

std::string TransliterateGeorgian(std::string_view latin) {
    std::string out;
    // A byte grows to three at most, so this is enough for the whole result.
    out.reserve(latin.size() * 3);
    for (char c : latin) {
        const auto byte = static_cast<unsigned char>(c);
        // The range test comes first because kTable has 128 entries.
        if (byte < 128 && kTable[byte] != 0) {
            AppendUtf8(out, kTable[byte]);
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace engine
