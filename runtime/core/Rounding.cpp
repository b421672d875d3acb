/*
 * Rounds doubles on their decimal digits rather than on their binary value. roundWith runs the
 * three helpers in order: toDecimal writes the value as digits with an exponent, roundDecimal cuts
 * or carries those digits under the chosen rule, and fromDecimal parses the result back with
 * strtod. The three public rounding functions differ only in the rule they pass. The money helpers
 * do no rounding: they raise ZeroDivide for a zero divisor or a result that is not finite.
 */
#include "core/Rounding.h"

#include "core/Exception.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rt {

namespace detail {

Decimal toDecimal(double value)
{
    Decimal d;
    // Zero and non-finite values keep the empty digit string, which fromDecimal reads back as 0.
    if (value == 0 || !std::isfinite(value)) return d;
    d.negative = value < 0;
    double a = std::fabs(value);
    char buf[64];
    // Whole numbers are printed as integers so that no digit is lost, e.g. 1234 gives digits
    // "1234" and exponent 4, meaning 0.1234 x 10^4.
    if (a < 9007199254740992.0 && a == std::trunc(a)) {
        // whole numbers up to 2^53 are exact: keys of 16 digits keep their last digit
        std::snprintf(buf, sizeof buf, "%lld", (long long)a);
        d.digits = buf;
        d.exponent = int(d.digits.size());
    } else {
        // Gives 15 significant digits. For 2.675 the text is "2.67500000000000e+00", so the digits
        // are "267500000000000" and the exponent is 0 + 1 = 1; trimming the trailing zeros leaves
        // "2675".
        std::snprintf(buf, sizeof buf, "%.14e", a);
        // d.dddddddddddddde+XX
        const char *e = std::strchr(buf, 'e');
        d.digits.append(buf[0]);
        d.digits.append(buf + 2, int(e - (buf + 2)));
        d.exponent = std::atoi(e + 1) + 1;
    }
    while (!d.digits.isEmpty() && d.digits.back() == '0') d.digits.chop(1);
    return d;
}

void roundDecimal(Decimal &d, int decimals, RoundRule rule)
{
    // keep is the number of digits that survive. For 2.675 with 2 decimals it is 1 + 2 = 3, so
    // "267" is kept and '5' decides the rounding.
    const int keep = d.exponent + decimals;
    const int n = int(d.digits.size());
    if (keep >= n) return;
    bool up = false;
    if (keep >= 0 && rule != RoundRule::Truncate) {
        char r = d.digits[keep];
        if (rule == RoundRule::HalfAwayFromZero) {
            up = r >= '5';
        } else {
            char last = keep > 0 ? d.digits[keep - 1] : '0';
            // Under half-even a '5' rounds up when any digit follows it, so the rest is more than
            // a half, or when the last kept digit is odd. For 2.675 the last kept digit is '7', so
            // it goes up to 2.68; for 2.665 it is '6', so it stays at 2.66.
            up = r > '5' || (r == '5' && (keep + 1 < n || (last - '0') % 2 == 1));
        }
    }
    // Here every digit lies past the rounding place, so the result is 0 or one unit at that place.
    // For 0.6 with 0 decimals, keep is 0 and '6' rounds up, giving "1" with exponent 1, which is
    // 1.0. When keep is negative, up stays false and the result is 0.
    if (keep <= 0) {
        d.digits.clear();
        if (up) {
            d.digits = "1";
            d.exponent = 1 - decimals;
        }
    } else {
        d.digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
            if (i >= 0) {
                d.digits[i] = char(d.digits[i] + 1);
            } else {
                d.digits.prepend('1');
                ++d.exponent;
            }
        }
    }
    while (!d.digits.isEmpty() && d.digits.back() == '0') d.digits.chop(1);
    // An empty result becomes canonical zero, so -0.001 rounded to 2 decimals gives +0 and not -0.
    if (d.digits.isEmpty()) { d.negative = false; d.exponent = 0; }
}

double fromDecimal(const Decimal &d)
{
    if (d.digits.isEmpty()) return 0.0;
    // Builds text such as "0.268e1" so that strtod returns the double nearest to the rounded
    // decimal.
    QByteArray text = (d.negative ? "-0." : "0.") + d.digits + 'e' + QByteArray::number(d.exponent);
    return std::strtod(text.constData(), nullptr);
}

} // namespace detail

namespace {
double roundWith(double value, int decimals, detail::RoundRule rule)
{
    if (!std::isfinite(value)) return value;
    detail::Decimal d = detail::toDecimal(value);
    detail::roundDecimal(d, decimals, rule);
    return detail::fromDecimal(d);
}
} // namespace

double roundHalfEven(double value, int decimals) { return roundWith(value, decimals, detail::RoundRule::HalfEven); }

double roundHalfAwayFromZero(double value, int decimals)
{
    return roundWith(value, decimals, detail::RoundRule::HalfAwayFromZero);
}

double truncDecimals(double value, int decimals) { return roundWith(value, decimals, detail::RoundRule::Truncate); }

double moneyDivide(double dividend, double divisor)
{
    // The explicit test makes x/0, and 0/0 as well, raise ZeroDivide before any inf or NaN is
    // produced.
    if (divisor == 0) throw ZeroDivide();
    return checkedMoney(dividend / divisor);
}

double checkedMoney(double value)
{
    if (!std::isfinite(value)) throw ZeroDivide(QStringLiteral("Invalid floating point operation"));
    return value;
}

} // namespace rt
