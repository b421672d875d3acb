// Value semantics: Null is neither 0 nor "", conversions, arithmetic, and the rounding helpers.
#include "core/Exception.h"
#include "core/Rounding.h"
#include "core/Value.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

// Every case is checked both ways round, so equality has to hold symmetrically, including the
// cases that mix types.
TEST(ValueTest, NullComparisons)
{
    struct Case {
        Value a, b;
        bool equal;
    };
    // Null equals only Null, and an empty Value() equals only another empty one. Text converts
    // with a comma decimal separator, so "1,5" equals 1.5, while "abc" and "ABC" differ by case.
    // true equals the text "True" but not the integer 1, and a date equals its day number.
    const std::vector<Case> cases = {
        {Value::null(), Value::null(), true},
        {Value::null(), Value(0), false},
        {Value::null(), Value(1), false},
        {Value::null(), Value(""), false},
        {Value::null(), Value(), false},
        {Value(), Value(), true},
        {Value(""), Value(""), true},
        {Value(0), Value(0.0), true},
        {Value(1), Value(qint64(1)), true},
        {Value(1.5), Value(Currency::fromDouble(1.5)), true},
        {Value("1,5"), Value(1.5), true},
        {Value("abc"), Value(0), false},
        {Value("abc"), Value("ABC"), false},
        {Value(true), Value("True"), true},
        {Value(true), Value(1), false},
        {Value(DateTime::encodeDate(2024, 3, 5)), Value(45356), true},
        {Value::blob("ab"), Value::blob("ab"), true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].a == cases[i].b, cases[i].equal) << "case " << i;
        EXPECT_EQ(cases[i].b == cases[i].a, cases[i].equal) << "case " << i << " reversed";
    }
    // Comparing Null directly with an int literal also gives not-equal, through both == and !=.
    EXPECT_FALSE(Value::null() == 0);
    EXPECT_TRUE(Value::null() != 0);
}

TEST(ValueTest, TextAndConversions)
{
    // Null and the empty Value both print as an empty string, even though they compare unequal.
    EXPECT_EQ(Value::null().toString(), "");
    EXPECT_EQ(Value().toString(), "");
    // toString uses a comma decimal separator and day/month/year dates, while toDbText uses a dot
    // and year-month-day, so 1234.5 gives "1234,5" and "1234.5".
    EXPECT_EQ(Value(1234.5).toString(), "1234,5");
    EXPECT_EQ(Value(1234.5).toDbText(), "1234.5");
    EXPECT_EQ(Value(DateTime::encodeDateTime(2024, 3, 5, 10, 20, 30)).toDbText(), "2024-03-05 10:20:30");
    EXPECT_EQ(Value(DateTime::encodeDateTime(2024, 3, 5, 10, 20, 30)).toString(), "05/03/2024 10:20:30");
    EXPECT_EQ(Value(true).toDbText(), "true");
    // A blob becomes database text as a backslash-x prefix followed by the lowercase hex of its
    // bytes, so 0x01 0xff gives "01ff".
    EXPECT_EQ(Value::blob(QByteArray("\x01\xff", 2)).toDbText(), "\\x01ff");
    EXPECT_EQ(Value(2.5).toInt(), 2); // half to even, as the original's conversion
    EXPECT_EQ(Value(3.5).toInt(), 4);
    EXPECT_EQ(Value("42").toInt(), 42);
    EXPECT_DOUBLE_EQ(Value("1,25").toDouble(), 1.25);
    EXPECT_EQ(Value("05/03/2024").toDateTime(), DateTime::encodeDate(2024, 3, 5));
    // A value too large for 32 bits takes the Int64 type, while 7 stays Integer.
    EXPECT_EQ(Value(qint64(1) << 40).type(), VarType::Int64);
    EXPECT_EQ(Value(7).type(), VarType::Integer);
    // The error message names both the source type and the target type.
    try {
        Value::null().toDouble();
        ADD_FAILURE();
    } catch (const ConvertError &e) {
        EXPECT_EQ(e.message(), "Could not convert variant of type (Null) into type (Double)");
    }
    EXPECT_THROW(Value("x").toInt(), ConvertError);
    // 1e300 is far outside any integer range, so toInt throws instead of wrapping.
    EXPECT_THROW(Value(1e300).toInt(), ConvertError);
}

TEST(ValueTest, Arithmetic)
{
    // A Null in either operand makes the whole sum or product Null.
    EXPECT_TRUE((Value::null() + Value(1)).isNull());
    EXPECT_TRUE((Value(1) * Value::null()).isNull());
    EXPECT_EQ(Value(2) + Value(3), Value(5));
    EXPECT_EQ((Value(2) + Value(3)).type(), VarType::Integer);
    // Integer addition that goes past 2147483647 widens the result to Int64 instead of
    // overflowing.
    EXPECT_EQ((Value(2147483647) + Value(1)).type(), VarType::Int64);
    EXPECT_EQ(Value("a") + Value("b"), Value("ab"));
    // Currency sums compare equal to 0.3, which plain double addition of 0.1 and 0.2 does not.
    EXPECT_EQ((Value(Currency::fromDouble(0.1)) + Value(Currency::fromDouble(0.2))).toCurrency(), Currency::fromDouble(0.3));
    EXPECT_DOUBLE_EQ((Value(1) / Value(4)).toDouble(), 0.25);
    // Division by zero throws ZeroDivide rather than giving infinity.
    EXPECT_THROW(Value(1.0) / Value(0), ZeroDivide);
    const DateTime d = DateTime::encodeDate(2024, 3, 5);
    // Adding a number to a date moves it by that many days. Subtracting one date from another
    // gives a Float count of days, not a date.
    EXPECT_EQ((Value(d) + Value(1)).toDateTime(), DateTime::encodeDate(2024, 3, 6));
    EXPECT_EQ((Value(d + 2) - Value(d)).type(), VarType::Float);
}

TEST(ValueTest, Ordering)
{
    // Null sorts before every value, even negative numbers, and numbers sort before texts, so 10
    // comes before "1". Text order is case-sensitive by default, so "b" sorts after "A"; passing
    // true as the third argument ignores case.
    EXPECT_LT(compareValues(Value::null(), Value(-5)), 0);
    EXPECT_LT(compareValues(Value(2), Value(10.5)), 0);
    EXPECT_LT(compareValues(Value(10), Value("1")), 0); // numbers before texts
    EXPECT_GT(compareValues(Value("b"), Value("A")), 0);
    EXPECT_LT(compareValues(Value("a"), Value("B"), true), 0);
    EXPECT_EQ(compareValues(Value("abc"), Value("ABC"), true), 0);
}

// Holds the expected result of one value under each of the three rounding rules at a given number
// of decimals.
struct RoundCase {
    double value;
    int decimals;
    double halfEven, halfAway, trunc;
};

TEST(Rounding, DecimalRules)
{
    // values whose binary form sits just below or above the written decimal
    const std::vector<RoundCase> cases = {
        {2.675, 2, 2.68, 2.68, 2.67},
        {2.665, 2, 2.66, 2.67, 2.66},
        {0.125, 2, 0.12, 0.13, 0.12},
        {0.135, 2, 0.14, 0.14, 0.13},
        {1.005, 2, 1.0, 1.01, 1.0},
        {-2.665, 2, -2.66, -2.67, -2.66},
        {0.285, 2, 0.28, 0.29, 0.28},
        {1234.565, 2, 1234.56, 1234.57, 1234.56},
        {4.35, 2, 4.35, 4.35, 4.35},
        {1.1 * 3, 2, 3.3, 3.3, 3.3},
        {2.5, 0, 2, 3, 2},
        {3.5, 0, 4, 4, 3},
        {0.5, 0, 0, 1, 0},
        {9.995, 2, 10.0, 10.0, 9.99},
        {0.004, 2, 0, 0, 0},
        {0.005, 2, 0, 0.01, 0},
        {100.00499999999, 2, 100.0, 100.0, 100.0},
        {1250, -2, 1200, 1300, 1200},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(roundHalfEven(c.value, c.decimals), c.halfEven) << c.value;
        EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(c.value, c.decimals), c.halfAway) << c.value;
        EXPECT_DOUBLE_EQ(truncDecimals(c.value, c.decimals), c.trunc) << c.value;
    }
}

TEST(Rounding, MoneyDivisionRaises)
{
    // moneyDivide returns the plain quotient, and a zero divisor throws ZeroDivide even for 0/0.
    EXPECT_DOUBLE_EQ(moneyDivide(10, 4), 2.5);
    EXPECT_THROW(moneyDivide(10, 0), ZeroDivide);
    EXPECT_THROW(moneyDivide(0, 0), ZeroDivide);
    // checkedMoney reports a result that overflows to infinity as ZeroDivide as well.
    EXPECT_THROW(checkedMoney(1e308 * 10), ZeroDivide);
}

} // namespace
