/*
 * Turns floats into decimal text and rounds them to whole numbers. FormatGeneral expands the value
 * into its exact digits, rounds them by hand in a string, and picks fixed or scientific layout
 * only afterwards, because a carry can raise the exponent. RoundHalfEven is independent of it and
 * works on the float itself. Neither function keeps state.
 */
#include "engine/ui/number_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

constexpr int kSignificantDigits = 7;

}  // namespace

std::string FormatGeneral(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0) {
        return "0";
    }
    // Every float has an exact decimal expansion of at most 112 significant digits; printing
    // all of them lets the rounding below see exact ties instead of pre-rounded digits.
    char buffer[160];
    // Widening to double is exact. The sign is dropped here and put back when the output string is
    // started.
    const double exact = std::fabs(static_cast<double>(value));
    // The longest result is one digit, the point, 120 digits and a short exponent, about 126
    // characters, so it fits the buffer.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, exact, std::chars_format::scientific, 120);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t ePos = text.find('e');
    int exponent = std::atoi(std::string(text.substr(ePos + 1)).c_str());

    // text is "d.ddd...e+XX" with 120 digits after the point.
    std::string digits(kSignificantDigits, '0');
    digits[0] = text[0];
    for (int i = 1; i < kSignificantDigits; ++i) {
        digits[i] = text[static_cast<std::size_t>(i) + 1];
    }
    // text[1] is the point, so text[8] is the eighth significant digit; 5 or more rounds up
    // whatever follows it.
    const bool roundUp = text[kSignificantDigits + 1] >= '5';
    if (roundUp) {
        int i = kSignificantDigits - 1;
        while (i >= 0 && digits[i] == '9') {
            digits[i--] = '0';
        }
        // All seven digits were nines. The float nearest 0.0001 is 9.9999997...e-05: it becomes 1
        // with exponent -4, which selects fixed notation below and prints "0.0001".
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[i];
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string out = value < 0 ? "-" : "";
    if (exponent >= kSignificantDigits || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
    } else if (exponent >= 0) {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        // Puts back zeros trimmed above: 100 is held as "1" with exponent 2, so whole is 3 and two
        // zeros follow.
        if (digits.size() <= whole) {
            out += digits;
            out.append(whole - digits.size(), '0');
        } else {
            out.append(digits, 0, whole);
            out += '.';
            out.append(digits, whole);
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

float RoundHalfEven(float value) {
    // From 2^23 on every float is a whole number.
    if (!std::isfinite(value) || std::fabs(value) >= 8388608.0f) {
        return value;
    }
    const float below = std::floor(value);
    const float fraction = value - below;  // exact for floats of this size
    float rounded = below;
    // With floor, the fraction is never negative: -2.5 gives below -3 and fraction 0.5, and since
    // -3 is odd the result is -2.
    if (fraction > 0.5f || (fraction == 0.5f && std::fmod(below, 2.0f) != 0.0f)) {
        rounded = below + 1.0f;
    }
    // Keeps the sign when a negative value rounds to zero: -0.5 reaches 0 here and leaves as -0.
    return std::copysign(rounded, value);
}

}  // namespace engine
