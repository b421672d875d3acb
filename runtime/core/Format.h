#pragma once
// Text conversions of numbers and dates as the forms show and read them.
// FormatSettings holds the workstation's separators and date formats (Brazilian by default: "," decimal,
// "." thousands, "dd/mm/yyyy"); formatSettings() is the process-wide instance the display functions use
// when none is passed. Conversions for the database never go through here (see Value::toDbText()).
//
// formatFloat follows the original pattern language: "0" digit, "#" optional digit, "." decimal point,
// "," anywhere before the point turns on thousands separators, "E+0"/"E-0" scientific, '...' and "..."
// literal text, other characters literal; up to three sections "positive;negative;zero". The value is
// first taken to its decimal form at 15 significant digits (integers below 2^53 exactly) and then rounded
// half away from zero at the pattern's decimals, so 2.675 with "0.00" gives "2,68".
#include "core/DateTime.h"

#include <QString>
#include <QStringList>

namespace rt {

struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QString timeAMString = QStringLiteral("AM");
    QString timePMString = QStringLiteral("PM");
    QString currencyString = QStringLiteral("R$");
    int currencyDecimals = 2;
    // Two-digit years fall within this many years before or after the current year's century window.
    int twoDigitYearCenturyWindow = 50;
    QStringList shortMonthNames;
    QStringList longMonthNames;
    QStringList shortDayNames; // Sunday first
    QStringList longDayNames;

    static FormatSettings brazilian();
    // "." decimal, no thousands separator, ISO dates: for files and protocols that fix their format.
    static FormatSettings invariant();
};

// The process-wide settings (Brazilian until someone changes them).
FormatSettings &formatSettings();

enum class FloatFormat { General, Exponent, Fixed, Number, Currency };

QString formatFloat(const QString &format, double value, const FormatSettings &fs = formatSettings());
// Shortest text at 15 significant digits ("0,1", "1234,5", "1E20").
QString floatToStr(double value, const FormatSettings &fs = formatSettings());
// FloatToStrF: Fixed and Number use `digits` decimals (Number with thousands separators), General and
// Exponent use `precision` significant digits, Currency the currency string and decimals of the settings.
QString floatToStrF(double value, FloatFormat format, int precision, int digits,
                    const FormatSettings &fs = formatSettings());

// Date and time patterns: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes right after h), yy yyyy,
// h hh, n nn, s ss, z zzz, t tt, c, am/pm a/p ampm, "/" and ":" from the settings, quoted literals.
// Letters are read without case ("MM", "YY").
QString formatDateTime(const QString &format, const DateTime &value, const FormatSettings &fs = formatSettings());
QString dateToStr(const DateTime &value, const FormatSettings &fs = formatSettings());
QString timeToStr(const DateTime &value, const FormatSettings &fs = formatSettings());
// Date only when the time is midnight, else date and long time.
QString dateTimeToStr(const DateTime &value, const FormatSettings &fs = formatSettings());

// Readers: surrounding blanks are ignored; the str* forms raise rt::ConvertError with the original
// message ("'abc' is not a valid floating point value"), the tryStr* forms return false.
bool tryStrToFloat(const QString &text, double &out, const FormatSettings &fs = formatSettings());
double strToFloat(const QString &text, const FormatSettings &fs = formatSettings());
// Also reads "$1F" hexadecimal, as the original does.
bool tryStrToInt(const QString &text, int &out);
int strToInt(const QString &text);
bool tryStrToInt64(const QString &text, qint64 &out);
qint64 strToInt64(const QString &text);
// Day, month and year in the order of the short date format, separated by the date separator; a
// missing year is the current one, a two-digit year follows the century window.
bool tryStrToDate(const QString &text, DateTime &out, const FormatSettings &fs = formatSettings());
DateTime strToDate(const QString &text, const FormatSettings &fs = formatSettings());
bool tryStrToTime(const QString &text, DateTime &out, const FormatSettings &fs = formatSettings());
DateTime strToTime(const QString &text, const FormatSettings &fs = formatSettings());
// A date, a time, or a date followed by a blank and a time.
bool tryStrToDateTime(const QString &text, DateTime &out, const FormatSettings &fs = formatSettings());
DateTime strToDateTime(const QString &text, const FormatSettings &fs = formatSettings());

} // namespace rt
