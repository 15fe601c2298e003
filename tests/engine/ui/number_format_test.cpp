#include "engine/ui/number_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::testing {
namespace {

TEST(NumberFormat, GeneralForm) {
    const struct {
        float value;
        const char* text;
    } kCases[] = {
        // Whole numbers print without a point.
        {10.0f, "10"},
        {-3.0f, "-3"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {100.0f, "100"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {1000000.0f, "1000000"},
        // Fractions: seven significant digits, trailing zeros dropped.
        {0.5f, "0.5"},
        {2.2f, "2.2"},
        {-7.25f, "-7.25"},
        {123.45f, "123.45"},
        {1234.5678f, "1234.568"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {0.1f + 0.2f, "0.3"},
        {1.0000001f, "1"},
        {123456.75f, "123456.8"},
        {999999.94f, "999999.9"},
        {1000000.1f, "1000000"},
        {0.0001f, "0.0001"},
        {0.00012345675f, "0.0001234567"},
        // An exact tie at the seventh digit rounds away from zero.
        {1234.5625f, "1234.563"},
        {-1234.5625f, "-1234.563"},
        // Exponent form from 10^7 up and below 10^-4, two exponent digits at least.
        {1e7f, "1E+07"},
        {1e8f, "1E+08"},
        {12345678.0f, "1.234568E+07"},
        {16777216.0f, "1.677722E+07"},
        {99999995.0f, "9.999999E+07"},
        {9999999.5f, "1E+07"},  // rounds up into the next decade
        {1e-5f, "1E-05"},
        {0.000012345f, "1.2345E-05"},
        {-1e-5f, "-1E-05"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {3.4e38f, "3.4E+38"},
        {std::numeric_limits<float>::min(), "1.175494E-38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        // Not numbers.
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(FormatGeneral(c.value), c.text) << "value " << static_cast<double>(c.value);
    }
}

TEST(NumberFormat, RoundHalfEven) {
    const struct {
        float value;
        float rounded;
    } kCases[] = {
        {0.5f, 0.0f},
        {1.5f, 2.0f},
        {2.5f, 2.0f},
        {3.5f, 4.0f},
        {4.5f, 4.0f},
        {-1.5f, -2.0f},
        {-2.5f, -2.0f},
        {-3.5f, -4.0f},
        {0.49999997f, 0.0f},
        {0.50000006f, 1.0f},
        {2.4f, 2.0f},
        {2.6f, 3.0f},
        {-2.6f, -3.0f},
        {7.0f, 7.0f},
        {8388607.5f, 8388608.0f},
        {8388609.0f, 8388609.0f},
        {1e10f, 1e10f},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << "value " << static_cast<double>(c.value);
    }
    // Halves and small fractions below zero keep the sign, and print as plain 0.
    EXPECT_TRUE(std::signbit(RoundHalfEven(-0.5f)));
    EXPECT_TRUE(std::signbit(RoundHalfEven(-0.3f)));
    EXPECT_EQ(FormatGeneral(RoundHalfEven(-0.5f)), "0");
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(RoundHalfEven(-std::numeric_limits<float>::infinity()),
              -std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace engine::testing
