#pragma once
// Rounding of amounts, each helper named for its rule. All of them work on the value's decimal form
// (15 significant digits), not on the binary double, so 2.675 is treated as the 2.675 the clerk typed
// and not as 2.67499999999999982236431605997495353221893310546875.
#include <QString>

namespace rt {

// Halves go to the even neighbour: 2.665 -> 2.66, 2.675 -> 2.68, 0.125 -> 0.12 (decimals = 2).
double roundHalfEven(double value, int decimals);
// Halves go away from zero: 2.665 -> 2.67, -2.665 -> -2.67.
double roundHalfAwayFromZero(double value, int decimals);
// Drops the digits past `decimals`, toward zero: 2.679 -> 2.67, -2.679 -> -2.67.
double truncDecimals(double value, int decimals);

// Money arithmetic: a division by zero raises rt::ZeroDivide instead of yielding inf or NaN, and a
// result that is not finite raises as well.
double moneyDivide(double dividend, double divisor);
double checkedMoney(double value);

namespace detail {
// The value's decimal digits: value = 0.d1d2d3... x 10^exponent, digits without trailing zeros ("" is 0).
struct Decimal {
    bool negative = false;
    QByteArray digits;
    int exponent = 0;
};
Decimal toDecimal(double value);
enum class RoundRule { HalfEven, HalfAwayFromZero, Truncate };
// Rounds to `decimals` places after the point (negative: to tens, hundreds ...).
void roundDecimal(Decimal &d, int decimals, RoundRule rule);
double fromDecimal(const Decimal &d);
} // namespace detail

} // namespace rt
