/*
 * Turns doubles, integers and DateTime values into display text and back, using a FormatSettings
 * value for separators, name lists and date formats. Numbers go through detail::toDecimal into a
 * Decimal, which holds digit characters and an integer-part length. They are rounded half away
 * from zero with detail::roundDecimal and then laid out by the fixed, general, exponent or
 * pattern-driven helpers. appendDateTime walks date patterns token by token and recurses into the
 * settings' own formats for c, t and runs of five or more d. The readers accept only ASCII digits
 * and ignore surrounding blanks; the tryStr* forms return false on bad input and the str* wrappers
 * raise ConvertError.
 */
#include "core/Format.h"

#include "core/Exception.h"
#include "core/Rounding.h"

#include <QDate>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace rt {

using detail::Decimal;
using detail::RoundRule;

// Only the month and day name lists are filled here; separators, formats and currency come from
// the member defaults.
FormatSettings FormatSettings::brazilian()
{
    FormatSettings fs;
    fs.shortMonthNames = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
    fs.longMonthNames = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                         "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
    fs.shortDayNames = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    fs.longDayNames = {"domingo", "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira", "sexta-feira", "sábado"};
    return fs;
}

// Time formats, the time separator and the AM/PM strings keep the member defaults; everything else
// shown is replaced.
FormatSettings FormatSettings::invariant()
{
    FormatSettings fs;
    fs.decimalSeparator = QLatin1Char('.');
    fs.thousandSeparator = QLatin1Char(',');
    fs.dateSeparator = QLatin1Char('-');
    fs.shortDateFormat = QStringLiteral("yyyy-mm-dd");
    fs.longDateFormat = QStringLiteral("yyyy-mm-dd");
    fs.currencyString = QStringLiteral("$");
    fs.shortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    fs.longMonthNames = {"January", "February", "March", "April", "May", "June",
                         "July", "August", "September", "October", "November", "December"};
    fs.shortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    fs.longDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return fs;
}

FormatSettings &formatSettings()
{
    // Built once on the first call and returned by reference, so a change made through it affects
    // every later call that takes the default settings.
    static FormatSettings settings = FormatSettings::brazilian();
    return settings;
}

// ---------------------------------------------------------------------------------------------------
// Numbers

namespace {

// Digit at position i counted from the first significant digit, '0' outside the stored digits.
char digitAt(const Decimal &d, int i) { return (i >= 0 && i < int(d.digits.size())) ? d.digits[i] : '0'; }

// The first d.exponent digits form the integer part, padded with '0' past the stored digits:
// digits "12" with exponent 4 give "1200". A value below one has an exponent of zero or less and
// yields an empty string.
QString integerDigits(const Decimal &d)
{
    QString s;
    for (int i = 0; i < d.exponent; ++i) s += QLatin1Char(digitAt(d, i));
    return s;
}

// Reads `count` digits starting right after the decimal point, so a negative exponent yields
// leading zeros: digits "5", exponent -1, count 3 give "050".
QString fractionDigits(const Decimal &d, int count)
{
    QString s;
    for (int i = 0; i < count; ++i) s += QLatin1Char(digitAt(d, d.exponent + i));
    return s;
}

// Puts the separator before each position whose remaining digit count is a multiple of three, so
// "1234567" with '.' becomes "1.234.567".
QString group(const QString &digits, QChar sep)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += sep;
        out += digits[i];
    }
    return out;
}

// Fixed text without sign: integer part ("0" when empty), then exactly `decimals` decimals.
QString fixedText(const Decimal &d, int decimals, bool thousands, const FormatSettings &fs)
{
    QString i = integerDigits(d);
    if (i.isEmpty()) i = QStringLiteral("0");
    if (thousands) i = group(i, fs.thousandSeparator);
    if (decimals > 0) i += fs.decimalSeparator + fractionDigits(d, decimals);
    return i;
}

// Zero padding comes before the sign: exponent 3 with plus and two digits gives "+03", and
// exponent -5 with no padding gives "-5".
QString exponentText(int exp, bool plus, int minDigits)
{
    QString s = QString::number(std::abs(exp));
    while (s.size() < minDigits) s.prepend(QLatin1Char('0'));
    if (exp < 0) s.prepend(QLatin1Char('-'));
    else if (plus) s.prepend(QLatin1Char('+'));
    return s;
}

// Shortest text of a value already rounded to its significant digits.
QString generalText(const Decimal &d, int precision, const FormatSettings &fs)
{
    // Empty digits mean zero, which prints without a sign.
    if (d.digits.isEmpty()) return QStringLiteral("0");
    QString s;
    // Plain notation covers exponents from -3 up to `precision`. At precision 15, 0.0001 (exponent
    // -3) prints "0,0001", 0.00001 (exponent -4) prints "1E-5", and 1E20 (exponent 21) goes
    // scientific.
    if (d.exponent > -4 && d.exponent <= precision) {
        // Decimals are the stored digits left after the integer part, none when trailing zeros are
        // implied: digits "12" with exponent 4 give 1200.
        int decimals = std::max(0, int(d.digits.size()) - d.exponent);
        s = fixedText(d, decimals, false, fs);
    } else {
        s = QString(QLatin1Char(d.digits[0]));
        if (d.digits.size() > 1) s += fs.decimalSeparator + QString::fromLatin1(d.digits.mid(1));
        s += QLatin1Char('E') + exponentText(d.exponent - 1, false, 0);
    }
    return d.negative ? QLatin1Char('-') + s : s;
}

// Keeping precision - exponent decimals leaves `precision` significant digits: 1234.5678 at
// precision 6 keeps 2 decimals and becomes 1234.57.
Decimal toPrecision(double value, int precision)
{
    Decimal d = detail::toDecimal(value);
    if (!d.digits.isEmpty()) detail::roundDecimal(d, precision - d.exponent, RoundRule::HalfAwayFromZero);
    return d;
}

// One element of a parsed numeric pattern; applyPattern walks the tokens in order to build the
// output.
struct Token {
    enum Kind { Literal, IntDigit, FracDigit, Point, Exponent };
    explicit Token(Kind k, QString t = {}) : kind(k), text(std::move(t)) {}
    Kind kind;
    QString text;      // Literal
    bool zero = false; // IntDigit/FracDigit: "0" rather than "#"
    bool plus = false; // Exponent: "E+"
    // expDigits is the minimum exponent width, the count of '0' after the E sign (at most four);
    // expChar keeps 'E' or 'e' as written for the output.
    int expDigits = 0;
    QChar expChar;
};

// intCount and fracCount are the digit placeholders before and after the point; minInt is the
// integer places from the first '0' up to the point; minFrac is the fraction places up to the last
// '0'.
struct Pattern {
    std::vector<Token> tokens;
    bool thousands = false;
    bool scientific = false;
    int intCount = 0, minInt = 0, fracCount = 0, minFrac = 0;
};

// "#,##0.00" yields four IntDigit tokens, Point and two FracDigit tokens, with thousands on,
// intCount 4, minInt 1, fracCount 2 and minFrac 2.
Pattern parsePattern(const QString &section)
{
    Pattern p;
    bool inFrac = false, afterExp = false;
    int firstZero = -1;
    const int n = int(section.size());
    // Adjacent literal characters merge into one token.
    auto literal = [&](const QString &s) {
        if (!p.tokens.empty() && p.tokens.back().kind == Token::Literal) p.tokens.back().text += s;
        else p.tokens.push_back(Token(Token::Literal, s));
    };
    for (int i = 0; i < n; ++i) {
        QChar c = section[i];
        // Quoted text is copied without its quotes; an unclosed quote takes the rest of the
        // section.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = int(section.indexOf(c, i + 1));
            if (j < 0) j = n;
            literal(section.mid(i + 1, j - i - 1));
            i = j;
        } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && !afterExp) {
            Token t(inFrac ? Token::FracDigit : Token::IntDigit);
            t.zero = c == QLatin1Char('0');
            if (inFrac) {
                // minFrac becomes the position of the last '0', so "0.0#" forces one decimal and
                // allows a second.
                if (t.zero) p.minFrac = p.fracCount + 1;
                ++p.fracCount;
            } else {
                if (t.zero && firstZero < 0) firstZero = p.intCount;
                ++p.intCount;
            }
            p.tokens.push_back(t);
        } else if (c == QLatin1Char('.') && !afterExp) {
            // A second point is ignored.
            if (!inFrac) p.tokens.push_back(Token(Token::Point));
            inFrac = true;
        } else if (c == QLatin1Char(',') && !afterExp) {
            // A comma after the point has no effect.
            if (!inFrac) p.thousands = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < n &&
                   (section[i + 1] == QLatin1Char('+') || section[i + 1] == QLatin1Char('-')) && !afterExp) {
            // An E counts only when a sign follows it, otherwise it is a literal letter. After the
            // exponent, digits, points and commas are all literal text.
            Token t(Token::Exponent);
            t.expChar = c;
            t.plus = section[i + 1] == QLatin1Char('+');
            i += 2;
            while (i < n && section[i] == QLatin1Char('0') && t.expDigits < 4) { ++t.expDigits; ++i; }
            // Steps back one because the for loop advances i again.
            --i;
            p.tokens.push_back(t);
            p.scientific = afterExp = true;
        } else {
            literal(QString(c));
        }
    }
    // "##0" gives 3 - 2 = 1 forced integer digit; with no '0' the integer part may print nothing.
    p.minInt = firstZero >= 0 ? p.intCount - firstZero : 0;
    return p;
}

// Rounds to the pattern's decimals, or in scientific mode to its total placeholder count, then
// fills the placeholders. nonZero reports whether the rounded value is nonzero so the caller can
// avoid "-0".
QString applyPattern(const Pattern &p, double absValue, bool &nonZero, const FormatSettings &fs)
{
    Decimal d = detail::toDecimal(absValue);
    int exponent = 0;
    if (p.scientific) {
        // Keeps nInt + fracCount significant digits and moves the point after nInt digits,
        // printing the shift as the exponent. 1234.5 with "0.00E+00" keeps 123, with exponent 4 -
        // 1 = 3, and prints "1,23E+03". The exponent is read after rounding, so a carry is
        // counted.
        int nInt = std::max(p.intCount, 1);
        if (!d.digits.isEmpty()) {
            detail::roundDecimal(d, nInt + p.fracCount - d.exponent, RoundRule::HalfAwayFromZero);
            exponent = d.exponent - nInt;
            d.exponent = nInt;
        }
    } else {
        detail::roundDecimal(d, p.fracCount, RoundRule::HalfAwayFromZero);
    }
    nonZero = !d.digits.isEmpty();

    // Integer digits are left-padded with zeros up to minInt.
    QString intDigits = integerDigits(d);
    while (intDigits.size() < p.minInt) intDigits.prepend(QLatin1Char('0'));
    // Optional '#' decimals are dropped when zero, so with "0.0#" the value 1.5 prints "1,5" and 1
    // prints "1,0".
    QString frac = fractionDigits(d, p.fracCount);
    while (frac.size() > p.minFrac && frac.endsWith(QLatin1Char('0'))) frac.chop(1);

    const int len = int(intDigits.size());
    QString out;
    // Separators are placed by distance from the right end of the whole integer text, so they stay
    // correct when extra leading digits are emitted.
    auto emitDigit = [&](int pos) {
        if (pos > 0 && p.thousands && (len - pos) % 3 == 0) out += fs.thousandSeparator;
        out += intDigits[pos];
    };
    int intIndex = 0, fracIndex = 0;
    bool intDone = p.intCount > 0;
    for (const Token &t : p.tokens) {
        switch (t.kind) {
        case Token::Literal:
            out += t.text;
            break;
        case Token::IntDigit: {
            // The last placeholder lines up with the last digit, and the first placeholder also
            // emits every digit to its left. So 12345 with "0" prints all five digits, and 5 with
            // "###" prints "5" because positions below zero are skipped.
            int pos = len - p.intCount + intIndex;
            if (intIndex == 0)
                for (int q = 0; q < pos && q < len; ++q) emitDigit(q);
            if (pos >= 0 && pos < len) emitDigit(pos);
            ++intIndex;
            break;
        }
        case Token::Point:
            // A pattern with no integer placeholder, such as ".00", prints the integer digits at
            // the point.
            if (!intDone) {
                for (int q = 0; q < len; ++q) emitDigit(q);
                intDone = true;
            }
            // With no fraction digits left the separator is omitted, so "0.##" prints 3 as "3".
            if (!frac.isEmpty()) out += fs.decimalSeparator;
            break;
        case Token::FracDigit:
            if (fracIndex < frac.size()) out += frac[fracIndex];
            ++fracIndex;
            break;
        case Token::Exponent:
            out += t.expChar + exponentText(exponent, t.plus, t.expDigits);
            break;
        }
    }
    return out;
}

// Splits on ';' outside quotes, keeping quote characters in the section text and keeping empty
// sections, so "0;;" yields three.
QStringList splitSections(const QString &format)
{
    QStringList sections;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    sections << cur;
    return sections;
}

} // namespace

QString formatFloat(const QString &format, double value, const FormatSettings &fs)
{
    // An empty pattern falls back to floatToStr.
    if (format.isEmpty()) return floatToStr(value, fs);
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const QStringList sections = splitSections(format);
    QString section = sections[0];
    bool signInSection = false;
    // The negative section replaces the automatic sign, so it must write its own '-'. An empty
    // second or third section falls back to the first.
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        section = sections[1];
        signInSection = true;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        section = sections[2];
    }
    bool nonZero = false;
    QString out = applyPattern(parsePattern(section), std::fabs(value), nonZero, fs);
    // A negative value that rounds to zero gets no sign: -0.001 with "0.00" prints "0,00".
    if (value < 0 && !signInSection && nonZero) out.prepend(QLatin1Char('-'));
    return out;
}

QString floatToStr(double value, const FormatSettings &fs) { return floatToStrF(value, FloatFormat::General, 15, 0, fs); }

QString floatToStrF(double value, FloatFormat format, int precision, int digits, const FormatSettings &fs)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // A precision of 0 becomes 1, and 20 becomes 18.
    precision = std::clamp(precision, 1, 18);
    Decimal d = toPrecision(value, precision);
    switch (format) {
    case FloatFormat::General:
        return generalText(d, precision, fs);
    case FloatFormat::Exponent: {
        // Zero takes exponent 1 so it prints a zero exponent: precision 3 with digits 2 gives
        // "0,00E+00".
        if (d.digits.isEmpty()) d.exponent = 1;
        QString s(QLatin1Char(digitAt(d, 0)));
        s += fs.decimalSeparator;
        // The mantissa always shows precision - 1 decimals, padded with zeros.
        for (int i = 1; i < precision; ++i) s += QLatin1Char(digitAt(d, i));
        s += QLatin1Char('E') + exponentText(d.exponent - 1, true, std::clamp(digits, 0, 4));
        return d.negative ? QLatin1Char('-') + s : s;
    }
    case FloatFormat::Fixed:
    case FloatFormat::Number:
    case FloatFormat::Currency: {
        // The value is already cut to `precision` significant digits: 1234.5678 at precision 4
        // with 2 digits becomes 1235, then "1235,00". Number and Currency group the integer part,
        // and Currency also prefixes the currency string and a blank.
        digits = std::clamp(digits, 0, 18);
        detail::roundDecimal(d, digits, RoundRule::HalfAwayFromZero);
        QString s = fixedText(d, digits, format != FloatFormat::Fixed, fs);
        if (format == FloatFormat::Currency) s = fs.currencyString + QLatin1Char(' ') + s;
        return d.negative ? QLatin1Char('-') + s : s;
    }
    }
    return {};
}

bool tryStrToFloat(const QString &text, double &out, const FormatSettings &fs)
{
    // Copies an optional sign, ASCII digits, the settings' decimal separator rewritten as '.', and
    // an optional exponent into a byte buffer for strtod. Thousands separators are not read:
    // "1.234" fails under the Brazilian settings, while ",5" gives 0.5.
    const QString s = text.trimmed();
    QByteArray c;
    int i = 0;
    const int n = int(s.size());
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) c += char(s[i++].unicode());
    int digits = 0;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) { c += char(s[i++].unicode()); ++digits; }
    if (i < n && s[i] == fs.decimalSeparator) {
        c += '.';
        ++i;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) { c += char(s[i++].unicode()); ++digits; }
    }
    // At least one mantissa digit is required, so "," and "e5" fail.
    if (digits == 0) return false;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        c += 'e';
        ++i;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) c += char(s[i++].unicode());
        int expDigits = 0;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) { c += char(s[i++].unicode()); ++expDigits; }
        if (expDigits == 0) return false;
    }
    // Any trailing text makes the whole input invalid.
    if (i != n) return false;
    double v = std::strtod(c.constData(), nullptr);
    // Values beyond the double range come back infinite and are rejected.
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

double strToFloat(const QString &text, const FormatSettings &fs)
{
    double v;
    if (!tryStrToFloat(text, v, fs)) throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

// Reads an optional sign, then an optional "$" or "0x" hex prefix, then digits valid in that base,
// with hex letters in either case: "-$ff" gives -255.
bool tryStrToInt64(const QString &text, qint64 &out)
{
    const QString s = text.trimmed();
    int i = 0;
    const int n = int(s.size());
    bool neg = false;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) neg = s[i++] == QLatin1Char('-');
    int base = 10;
    if (i < n && s[i] == QLatin1Char('$')) { base = 16; ++i; }
    else if (i + 1 < n && s[i] == QLatin1Char('0') && (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) { base = 16; i += 2; }
    // A bare sign or a bare prefix fails.
    if (i == n) return false;
    unsigned long long v = 0;
    // The negative limit is one larger so "-9223372036854775808" fits. The check before each
    // multiply stops overflow, and negation uses unsigned wrap-around.
    const unsigned long long limit = neg ? 9223372036854775808ull : 9223372036854775807ull;
    for (; i < n; ++i) {
        int dgt = s[i].unicode() < 128 ? QByteArrayView("0123456789abcdef").indexOf(char(s[i].toLower().unicode())) : -1;
        if (dgt < 0 || dgt >= base) return false;
        if (v > (limit - unsigned(dgt)) / unsigned(base)) return false;
        v = v * unsigned(base) + unsigned(dgt);
    }
    out = neg ? qint64(0ull - v) : qint64(v);
    return true;
}

bool tryStrToInt(const QString &text, int &out)
{
    qint64 v;
    // Read as 64 bits, then rejected if outside the int range.
    if (!tryStrToInt64(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = int(v);
    return true;
}

int strToInt(const QString &text)
{
    int v;
    if (!tryStrToInt(text, v)) throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

qint64 strToInt64(const QString &text)
{
    qint64 v;
    if (!tryStrToInt64(text, v)) throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

// ---------------------------------------------------------------------------------------------------
// Dates

namespace {

// pad(5, 2) gives "05".
QString pad(int v, int width) { return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); }

// Length of the run of one letter starting at i, ignoring case: "MMm" counts 3.
int countSame(const QString &f, int i)
{
    QChar c = f[i].toUpper();
    int j = i;
    while (j < f.size() && f[j].toUpper() == c) ++j;
    return j - i;
}

void appendDateTime(QString &out, const QString &f, const DateTime &v, const FormatSettings &fs, int depth)
{
    // Stops endless recursion when the settings' formats refer to each other through c, t or long
    // d runs; past depth 2 nothing is appended.
    if (depth > 2) return;
    int year, month, day, hour, minute, second, msec;
    v.decodeDate(year, month, day);
    v.decodeTime(hour, minute, second, msec);
    // 12-hour clock when an am/pm marker appears anywhere in the pattern
    const QString upper = f.toUpper();
    // Computed for each pattern separately, so a nested t format switches to 12 hours only if it
    // carries its own marker.
    const bool twelve = upper.contains(QLatin1String("AM/PM")) || upper.contains(QLatin1String("A/P")) ||
                        upper.contains(QLatin1String("AMPM"));
    QChar last;
    const int n = int(f.size());
    for (int i = 0; i < n;) {
        QChar c = f[i];
        QChar t = c.toUpper();
        if (t.isLetter() && t.unicode() < 128) {
            // An m-run whose previous letter token was h means minutes, so in "hh:mm" the m-run
            // becomes N. `last` changes only at token starts that are ASCII letters.
            if (t == QLatin1Char('M') && last == QLatin1Char('H')) t = QLatin1Char('N');
            last = t;
        }
        int k = countSame(f, i);
        switch (t.unicode()) {
        case 'Y':
            // Two or fewer y give the last two digits of the year; three or more give the full
            // year padded to four.
            out += k <= 2 ? pad(year % 100, 2) : pad(year, 4);
            i += k;
            break;
        case 'M':
            if (k == 1) out += QString::number(month);
            else if (k == 2) out += pad(month, 2);
            else if (k == 3) out += fs.shortMonthNames.value(month - 1);
            else out += fs.longMonthNames.value(month - 1);
            i += k;
            break;
        case 'D': {
            int dow = v.dayOfWeek() - 1;
            if (k == 1) out += QString::number(day);
            else if (k == 2) out += pad(day, 2);
            else if (k == 3) out += fs.shortDayNames.value(dow);
            else if (k == 4) out += fs.longDayNames.value(dow);
            else if (k == 5) appendDateTime(out, fs.shortDateFormat, v, fs, depth + 1);
            else appendDateTime(out, fs.longDateFormat, v, fs, depth + 1);
            i += k;
            break;
        }
        case 'H': {
            int h = hour;
            // In 12-hour mode hour 0 prints 12 and hour 13 prints 1.
            if (twelve) { h %= 12; if (h == 0) h = 12; }
            out += k == 1 ? QString::number(h) : pad(h, 2);
            i += k;
            break;
        }
        case 'N':
            out += k == 1 ? QString::number(minute) : pad(minute, 2);
            i += k;
            break;
        case 'S':
            out += k == 1 ? QString::number(second) : pad(second, 2);
            i += k;
            break;
        case 'Z':
            // Only three or more z pad to three digits.
            out += k >= 3 ? pad(msec, 3) : QString::number(msec);
            i += k;
            break;
        case 'T':
            appendDateTime(out, k == 1 ? fs.shortTimeFormat : fs.longTimeFormat, v, fs, depth + 1);
            i += k;
            break;
        case 'C':
            appendDateTime(out, fs.shortDateFormat, v, fs, depth + 1);
            // The time is added only when the value is not exactly midnight.
            if (hour || minute || second || msec) {
                out += QLatin1Char(' ');
                appendDateTime(out, fs.longTimeFormat, v, fs, depth + 1);
            }
            i += k;
            break;
        case 'A': {
            QStringView rest = QStringView(f).mid(i);
            // "am/pm" and "a/p" copy letters from the pattern itself, so their case follows what
            // was written; "ampm" uses the settings strings. Any other a is literal, and the run
            // length k is not used.
            if (rest.startsWith(QLatin1String("AM/PM"), Qt::CaseInsensitive)) {
                QStringView word = rest.mid(hour < 12 ? 0 : 3, 2);
                out += word.toString();
                i += 5;
            } else if (rest.startsWith(QLatin1String("A/P"), Qt::CaseInsensitive)) {
                out += rest.mid(hour < 12 ? 0 : 2, 1).toString();
                i += 3;
            } else if (rest.startsWith(QLatin1String("AMPM"), Qt::CaseInsensitive)) {
                out += hour < 12 ? fs.timeAMString : fs.timePMString;
                i += 4;
            } else {
                out += c;
                ++i;
            }
            break;
        }
        case '/':
            out += fs.dateSeparator;
            ++i;
            break;
        case ':':
            out += fs.timeSeparator;
            ++i;
            break;
        // Quoted text is copied without its quotes; an unclosed quote copies to the end.
        case '\'':
        case '"': {
            int j = int(f.indexOf(c, i + 1));
            if (j < 0) j = n;
            out += f.mid(i + 1, j - i - 1);
            i = j + 1;
            break;
        }
        default:
            // Other characters, including unknown letters, are copied one at a time.
            out += c;
            ++i;
        }
    }
}

// Splits digits separated by `sep`; false when anything else appears.
bool numberParts(const QString &text, QChar sep, QList<int> &parts, QList<int> &lengths)
{
    // Empty chunks fail, so doubled or trailing separators reject the text. lengths keeps each
    // chunk's width for the two-digit year rule.
    const QStringList chunks = text.split(sep);
    for (const QString &chunk : chunks) {
        QString p = chunk.trimmed();
        if (p.isEmpty() || p.size() > 4) return false;
        for (QChar c : p)
            if (!c.isDigit() || c.unicode() >= 128) return false;
        parts << p.toInt();
        lengths << int(p.size());
    }
    return true;
}

} // namespace

QString formatDateTime(const QString &format, const DateTime &value, const FormatSettings &fs)
{
    QString out;
    // An empty format behaves as "c".
    appendDateTime(out, format.isEmpty() ? QStringLiteral("c") : format, value, fs, 0);
    return out;
}

QString dateToStr(const DateTime &value, const FormatSettings &fs) { return formatDateTime(fs.shortDateFormat, value, fs); }

QString timeToStr(const DateTime &value, const FormatSettings &fs) { return formatDateTime(fs.longTimeFormat, value, fs); }

QString dateTimeToStr(const DateTime &value, const FormatSettings &fs) { return formatDateTime(QStringLiteral("c"), value, fs); }

bool tryStrToDate(const QString &text, DateTime &out, const FormatSettings &fs)
{
    QList<int> parts, lengths;
    if (!numberParts(text.trimmed(), fs.dateSeparator, parts, lengths) || parts.size() < 2 || parts.size() > 3)
        return false;
    // order of day, month and year in the short date format
    const QString f = fs.shortDateFormat.toUpper();
    // Letters missing from the format get position 99 and sort last.
    auto at = [&](QChar c) { int p = int(f.indexOf(c)); return p < 0 ? 99 : p; };
    struct Slot { int pos; char what; };
    std::vector<Slot> order = {{at(QLatin1Char('D')), 'D'}, {at(QLatin1Char('M')), 'M'}, {at(QLatin1Char('Y')), 'Y'}};
    std::sort(order.begin(), order.end(), [](const Slot &a, const Slot &b) { return a.pos < b.pos; });
    // With only two numbers the year slot is skipped and the current year stays.
    int year = QDate::currentDate().year(), month = 0, day = 0;
    int j = 0;
    for (const Slot &s : order) {
        if (parts.size() == 2 && s.what == 'Y') continue;
        int v = parts[j];
        if (s.what == 'D') day = v;
        else if (s.what == 'M') month = v;
        else if (lengths[j] <= 2) {
            // The threshold is the current year minus the window. Two digits go into the
            // threshold's century and move up a hundred if that falls below it, so the year always
            // lands within the hundred years starting at the threshold.
            const int threshold = QDate::currentDate().year() - fs.twoDigitYearCenturyWindow;
            year = threshold / 100 * 100 + v;
            if (year < threshold) year += 100;
        } else {
            // Three or four digits are the year itself, so "024" is year 24.
            year = v;
        }
        ++j;
    }
    // Range checks on day, month and year are left to tryEncodeDate.
    return DateTime::tryEncodeDate(year, month, day, out);
}

DateTime strToDate(const QString &text, const FormatSettings &fs)
{
    DateTime d;
    if (!tryStrToDate(text, d, fs)) throw ConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return d;
}

bool tryStrToTime(const QString &text, DateTime &out, const FormatSettings &fs)
{
    QString s = text.trimmed();
    // pm is -1 with no marker, 0 for AM and 1 for PM; the settings' strings are tried before the
    // English ones.
    int pm = -1;
    for (const QString &m : {fs.timeAMString, QStringLiteral("AM")})
        if (!m.isEmpty() && s.endsWith(m, Qt::CaseInsensitive)) { pm = 0; s.chop(m.size()); break; }
    if (pm < 0)
        for (const QString &m : {fs.timePMString, QStringLiteral("PM")})
            if (!m.isEmpty() && s.endsWith(m, Qt::CaseInsensitive)) { pm = 1; s.chop(m.size()); break; }
    s = s.trimmed();
    int msec = 0;
    // Digits after '.' count as milliseconds as written, so ".5" is 5 ms, not 500; more than three
    // digits fail.
    int dot = int(s.indexOf(QLatin1Char('.')));
    if (dot >= 0) {
        bool ok;
        QString z = s.mid(dot + 1);
        msec = z.toInt(&ok);
        if (!ok || z.size() > 3 || msec < 0) return false;
        s.truncate(dot);
    }
    QList<int> parts, lengths;
    if (!numberParts(s, fs.timeSeparator, parts, lengths) || parts.size() < 2 || parts.size() > 3) return false;
    int hour = parts[0];
    if (pm >= 0) {
        // With a marker the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12, and 1 PM
        // becomes 13.
        if (hour < 1 || hour > 12) return false;
        hour = hour % 12 + (pm ? 12 : 0);
    }
    // Seconds are optional.
    int second = parts.size() > 2 ? parts[2] : 0;
    if (hour > 23 || parts[1] > 59 || second > 59) return false;
    out = DateTime::encodeTime(hour, parts[1], second, msec);
    return true;
}

DateTime strToTime(const QString &text, const FormatSettings &fs)
{
    DateTime d;
    if (!tryStrToTime(text, d, fs)) throw ConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
    return d;
}

bool tryStrToDateTime(const QString &text, DateTime &out, const FormatSettings &fs)
{
    const QString s = text.trimmed();
    // Splits at the first blank, so a time followed by its own blank and AM/PM marker still
    // reaches tryStrToTime whole.
    int space = int(s.indexOf(QLatin1Char(' ')));
    if (space < 0) {
        // Without a blank, a date is tried before a time.
        if (tryStrToDate(s, out, fs)) return true;
        return tryStrToTime(s, out, fs);
    }
    DateTime d, t;
    if (!tryStrToDate(s.left(space), d, fs) || !tryStrToTime(s.mid(space + 1), t, fs)) return false;
    // Adds the time's day count to the date's, but subtracts it when the date's count is negative,
    // so the time moves the total away from zero in both cases.
    out = DateTime(d.days() < 0 ? d.days() - t.days() : d.days() + t.days());
    return true;
}

DateTime strToDateTime(const QString &text, const FormatSettings &fs)
{
    DateTime d;
    if (!tryStrToDateTime(text, d, fs)) throw ConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return d;
}

} // namespace rt
