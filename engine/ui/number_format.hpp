#pragma once

#include <string>

namespace engine {

/// The general decimal form the game writes numbers in (counters, damage numbers, prices):
/// the value rounded to 7 significant digits (exact ties away from zero), trailing zeros
/// and a trailing point dropped.
///
/// - Fixed notation while the decimal exponent e of the rounded value (d.ddd x 10^e) lies in
///   -5 < e < 7: "10", "-3", "0.5", "2.2", "1234.568", "0.0001", "1234567".
/// - Otherwise scientific, with at least two exponent digits: "1E+07", "1.234568E+07",
///   "1E-05", "1.401298E-45".
/// - Zero of either sign prints "0"; NaN prints "NaN"; infinities print "Infinity" and
///   "-Infinity".
/// The result never depends on the C locale.
std::string FormatGeneral(float value);

/// Rounds to the nearest integer, an exact half to the even neighbour: 0.5 -> 0, 1.5 -> 2,
/// 2.5 -> 2, -0.5 -> -0, -1.5 -> -2. NaN, infinities and values too large to have a
/// fraction come back unchanged.
float RoundHalfEven(float value);

}  // namespace engine
