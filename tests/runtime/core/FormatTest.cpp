// Display formats and readers with the Brazilian settings: number patterns, date patterns, text readers.
#include "core/Exception.h"
#include "core/Format.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

// One case: a pattern, a value, and the text expected under the Brazilian settings, with a comma
// for decimals and a dot for thousands.
struct FloatCase {
    const char *format;
    double value;
    const char *expected;
};

TEST(FormatFloat, Patterns)
{
    // "0" digits set a minimum width and never truncate: "00000" with 123456 gives "123456".
    // Sections split by ';' are positive, negative and zero. The negative section prints the
    // magnitude, so -3 with "0.00;(0.00);zero" gives "(3,00)". Quoted text is copied literally,
    // and an empty pattern falls back to general format.
    const std::vector<FloatCase> cases = {
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", 0, "0,00"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"#,##0.00", 2.675, "2,68"}, // the decimal value rounds, not the binary 2.67499...
        {"#,##0.00", 1.005, "1,01"},
        {"#,##0.00", -0.001, "0,00"}, // no sign on a value that rounds to zero
        {"#,##0.00", 999.995, "1.000,00"},
        {"00000", 42, "00042"},
        {"00000", 123456, "123456"},
        {"00000", 42.5, "00043"},
        {"000000000000000", 123, "000000000000123"},
        {"000000000000000", 35240612345678, "035240612345678"},
        {"0", 1234567890123456.0, "1234567890123456"}, // whole keys keep every digit
        {"#,###,###,##0.000", 1234.5678, "1.234,568"},
        {"#,###,###,##0.000", 0.0005, "0,001"},
        {"#,###,###,##0.000", 1234567890.1, "1.234.567.890,100"},
        {",0.00", 1234.5, "1.234,50"},
        {" ,0.00;- ,0.00", 5, " 5,00"},
        {" ,0.00;- ,0.00", -5, "- 5,00"},
        {"#.00########", 1234.5, "1234,50"},
        {"#.00########", 0.1234567, ",1234567"},
        {"0.##", 1, "1"},
        {"0.##", 1.5, "1,5"},
        {"0.##", 1.255, "1,26"},
        {"Total:,0", 1234, "Total:1.234"},
        {"R$ ,0.000;-R$ ,0.000", -1234.5, "-R$ 1.234,500"},
        {"0.00;(0.00);zero", 0, "zero"},
        {"0.00;(0.00);zero", -3, "(3,00)"},
        {"'Nº' 000", 7, "Nº 007"},
        {"0.00E+00", 12345, "1,23E+04"},
        {"0.00E-00", 0.00012345, "1,23E-04"},
        {"", 0.1, "0,1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected))
            << c.format << " " << c.value;
}

TEST(FormatFloat, GeneralAndFixedText)
{
    // The general format gives the shortest text: 0.1 + 0.2 prints as "0,3". Exponents carry no
    // plus sign or leading zeros, as in "1E20".
    EXPECT_EQ(floatToStr(1234.5), "1234,5");
    EXPECT_EQ(floatToStr(0.1 + 0.2), "0,3");
    EXPECT_EQ(floatToStr(1e20), "1E20");
    EXPECT_EQ(floatToStr(-1.5e-7), "-1,5E-7");
    EXPECT_EQ(floatToStr(0.0001), "0,0001");
    // Precision 15 and 2 digits. Number adds thousands separators, Currency puts the sign before
    // "R$", and the invariant settings use a dot.
    EXPECT_EQ(floatToStrF(1234.5, FloatFormat::Fixed, 15, 2), "1234,50");
    EXPECT_EQ(floatToStrF(1234.5, FloatFormat::Number, 15, 2), "1.234,50");
    EXPECT_EQ(floatToStrF(2.675, FloatFormat::Fixed, 15, 2), "2,68");
    EXPECT_EQ(floatToStrF(-1234.5, FloatFormat::Currency, 15, 2), "-R$ 1.234,50");
    EXPECT_EQ(floatToStrF(1234.5, FloatFormat::Fixed, 15, 2, FormatSettings::invariant()), "1234.50");
}

TEST(FormatDateTime, Patterns)
{
    // The fixed instant is 2024-03-05 14:07:09.045, a Tuesday, which the long day-name case relies
    // on.
    const DateTime dt = DateTime::encodeDateTime(2024, 3, 5, 14, 7, 9, 45);
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"d/m/yy", "5/3/24"},
        {"MM", "03"},
        {"YY", "24"},
        {"yyyymmdd", "20240305"},
        {"hh:nn:ss", "14:07:09"},
        {"hh:mm", "14:07"}, // m right after h is minutes
        {"dd-mm-yyyy\"T\"hh:nn:ss.zzz", "05-03-2024T14:07:09.045"},
        {"dddd", "terça-feira"},
        {"d 'de' mmmm", "5 de março"},
        {"h:nn am/pm", "2:07 pm"},
        {"c", "05/03/2024 14:07:09"},
        {"ddddd", "05/03/2024"},
    };
    for (const auto &[format, expected] : cases)
        EXPECT_EQ(formatDateTime(QString::fromUtf8(format), dt), QString::fromUtf8(expected)) << format;
    EXPECT_EQ(dateTimeToStr(DateTime::encodeDate(2024, 3, 5)), "05/03/2024");
}

TEST(StrTo, FloatsAndIntegers)
{
    // Surrounding spaces and an exponent are accepted. A dot, a thousands separator or trailing
    // text is rejected under the Brazilian settings, with a fixed English message.
    EXPECT_DOUBLE_EQ(strToFloat("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(strToFloat(" -12 "), -12);
    EXPECT_DOUBLE_EQ(strToFloat("1,5E3"), 1500);
    EXPECT_DOUBLE_EQ(strToFloat("1.5", FormatSettings::invariant()), 1.5);
    for (const char *bad : {"1.5", "1.234,5", "", "abc", "1,5x", ","}) {
        try {
            strToFloat(QString::fromUtf8(bad));
            ADD_FAILURE() << bad;
        } catch (const ConvertError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid floating point value").arg(bad));
        }
    }
    EXPECT_EQ(strToInt("12"), 12);
    // "$" marks hexadecimal, so "$1F" is 31. "2147483648" is 2^31, one past the int range, and
    // must throw.
    EXPECT_EQ(strToInt("$1F"), 31);
    // 2^53 + 1 cannot be held exactly by a double, so this proves the 64-bit reader does not go
    // through floating point.
    EXPECT_EQ(strToInt64("9007199254740993"), 9007199254740993LL);
    for (const char *bad : {"1,0", "", "2147483648", "12a"})
        EXPECT_THROW(strToInt(QString::fromUtf8(bad)), ConvertError) << bad;
}

TEST(StrTo, Dates)
{
    EXPECT_EQ(strToDate("05/03/2024"), DateTime::encodeDate(2024, 3, 5));
    EXPECT_EQ(strToDate("5/3/2024"), DateTime::encodeDate(2024, 3, 5));
    const int year = QDate::currentDate().year();
    // With no year, the current year is used.
    EXPECT_EQ(strToDate("5/3"), DateTime::encodeDate(year, 3, 5));
    // two-digit years stay within fifty years of today
    EXPECT_EQ(strToDate("5/3/" + QString::number((year + 1) % 100).rightJustified(2, '0')).year(), year + 1);
    // Two-digit years resolve within fifty years of today. Example, in 2025: "26" becomes 2026,
    // while "85" becomes 1985 because 2085 is 60 years ahead.
    EXPECT_EQ(strToDate("5/3/" + QString::number((year + 60) % 100).rightJustified(2, '0')).year(), year - 40);
    for (const char *bad : {"31/02/2024", "2024-03-05", "", "5/3/2024/1", "aa/bb/cccc"})
        EXPECT_THROW(strToDate(QString::fromUtf8(bad)), ConvertError) << bad;
    EXPECT_EQ(strToDateTime("05/03/2024 14:07:09"), DateTime::encodeDateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(strToTime("2:07 PM"), DateTime::encodeTime(14, 7, 0));
    EXPECT_THROW(strToTime("25:00"), ConvertError);
}

TEST(DateTimeTest, DayFractions)
{
    // Days are counted from 1899-12-30 as day 0, and the time is the fraction: 3 h is 0.125 of a
    // day.
    EXPECT_EQ(DateTime::encodeDate(1899, 12, 30).days(), 0);
    EXPECT_EQ(DateTime::encodeDate(2024, 3, 5).days(), 45356);
    EXPECT_DOUBLE_EQ(DateTime::encodeTime(3, 0, 0).days(), 0.125);
    EXPECT_DOUBLE_EQ(DateTime::encodeDateTime(2024, 3, 5, 12, 0, 0).days(), 45356.5);
    // before the base day the time is still a positive fraction
    EXPECT_DOUBLE_EQ(DateTime::encodeDateTime(1899, 12, 29, 6, 0, 0).days(), -1.25);
    int y, m, d, h, n, s, ms;
    DateTime(-1.25).decodeDate(y, m, d);
    DateTime(-1.25).decodeTime(h, n, s, ms);
    EXPECT_EQ(QDate(y, m, d), QDate(1899, 12, 29));
    EXPECT_EQ(h, 6);
    // a value a hair below midnight decodes to the next day, not to 23:59:59.999999
    DateTime(45356.99999999999).decodeDate(y, m, d);
    EXPECT_EQ(QDate(y, m, d), QDate(2024, 3, 6));
    const DateTime t = DateTime::encodeDateTime(2024, 3, 5, 10, 30, 0);
    EXPECT_EQ(DateTime::fromQDateTime(t.toQDateTime()), t);
    EXPECT_DOUBLE_EQ((t + 0.125) - t, 0.125);
    EXPECT_EQ(t.datePart(), DateTime::encodeDate(2024, 3, 5));
    // 3 for Tuesday means Sunday counts as 1.
    EXPECT_EQ(t.dayOfWeek(), 3); // Tuesday
    // 2023 is not a leap year, so 29 February throws.
    EXPECT_THROW(DateTime::encodeDate(2023, 2, 29), ConvertError);
}

} // namespace
