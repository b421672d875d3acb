/*
 * Turns numbers and dates into report text. formatNumber picks a section of the pattern by the
 * value's sign, or zero. formatSection reads the placeholder run to get the minimum integer
 * digits, the maximum and minimum decimals and whether thousands are grouped. It rounds the value
 * through its decimal text in roundedDigits, then pads, trims and joins with '.' between thousands
 * and ',' before decimals. formatDateTime rewrites the pattern as a Qt date format string and
 * formats the value with the C locale.
 */
#include "report/DisplayFormat.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace report {

namespace {

// Splits a pattern on ';' outside quotes.
QStringList sections(const QString &pattern)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// Decimal digits of |value| rounded half away from zero at `decimals` places, taken from the value's
// 15-significant-digit text so that 2.675 rounds as written.
void roundedDigits(double value, int decimals, QString &intPart, QString &fracPart)
{
    // Example: 2.675 at 2 decimals gives "2.67500000000000e+00", exp 0, digits "267500000000000"
    // and pointPos 1. kept is "267" and the next digit is '5', so it becomes "268", giving "2" and
    // "68".
    QString t = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde±x
    const int ePos = t.indexOf(u'e');
    const int exp = t.mid(ePos + 1).toInt();
    QString digits = t.left(ePos).remove(u'.');
    // digits represent 0.d1d2... * 10^(exp+1)
    int pointPos = exp + 1;
    // Example: 0.005 has exp -3, so pointPos is -2. Two zeros are prepended and pointPos becomes
    // 0; at 2 decimals kept is "00" and rounds up to "01", giving int "0" and frac "01".
    if (pointPos < 0) {
        digits.prepend(QString(-pointPos, u'0'));
        pointPos = 0;
    }
    if (digits.size() < pointPos + decimals + 1) digits += QString(pointPos + decimals + 1 - digits.size(), u'0');
    QString kept = digits.left(pointPos + decimals);
    const bool up = digits.at(pointPos + decimals) >= u'5';
    if (up) {
        int i = kept.size() - 1;
        while (i >= 0 && kept.at(i) == u'9') kept[i--] = u'0';
        if (i >= 0) kept[i] = QChar(kept.at(i).unicode() + 1);
        else { kept.prepend(u'1'); ++pointPos; }
    }
    intPart = kept.left(pointPos);
    fracPart = kept.mid(pointPos);
    while (intPart.size() > 1 && intPart.at(0) == u'0') intPart.remove(0, 1);
    if (intPart.isEmpty()) intPart = QStringLiteral("0");
}

QString unquote(const QString &s)
{
    QString out;
    QChar quote;
    for (QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            else out += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

QString formatSection(const QString &section, double value, bool withSign)
{
    // The placeholder run: from the first '0'/'#' to the last '0'/'#' outside quotes.
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (!quote.isNull()) { if (c == quote) quote = QChar(); continue; }
        if (c == u'"' || c == u'\'') { quote = c; continue; }
        if (c == u'0' || c == u'#') { if (first < 0) first = i; last = i; }
    }
    if (first < 0) return unquote(section);
    QString prefix = unquote(section.left(first));
    const QString suffix = unquote(section.mid(last + 1));
    const QString run = section.mid(first, last - first + 1);
    const int dot = run.indexOf(u'.');
    const QString intSpec = dot < 0 ? run : run.left(dot);
    const QString fracSpec = dot < 0 ? QString() : run.mid(dot + 1);
    // Grouping is on when a ',' sits anywhere in the integer placeholders or right before the run,
    // as in "#,0" or "#,##0".
    const bool thousands = intSpec.contains(u',') || prefix.endsWith(u',');
    if (prefix.endsWith(u',')) prefix.chop(1);
    const int minInt = int(intSpec.count(u'0'));
    const int maxDec = int(fracSpec.count(u'0') + fracSpec.count(u'#'));
    const int minDec = int(fracSpec.count(u'0'));

    QString ip, fp;
    roundedDigits(value, maxDec, ip, fp);
    while (fp.size() > minDec && fp.endsWith(u'0')) fp.chop(1);
    // With no '0' in the integer part, a value below one loses its leading zero: "#.##" prints 0.5
    // as ",5".
    if (ip == u"0" && minInt == 0) ip.clear();
    if (ip.size() < minInt) ip.prepend(QString(minInt - ip.size(), u'0'));
    if (thousands)
        for (int i = ip.size() - 3; i > 0; i -= 3) ip.insert(i, u'.');
    QString out = ip;
    if (!fp.isEmpty()) out += u',' + fp;
    bool allZero = true;
    // A value that rounds to all zeros gets no minus: -0.001 with "0.00" prints "0,00".
    for (QChar c : ip + fp) if (c.isDigit() && c != u'0') allZero = false;
    if (withSign && value < 0 && !allZero) out.prepend(u'-');
    return prefix + out + suffix;
}

} // namespace

QString formatNumber(const QString &pattern, double value)
{
    if (!std::isfinite(value)) return QString();
    if (pattern.isEmpty()) {
        // With no pattern the value gets 15 significant digits, switching to fixed notation when
        // 'g' chooses an exponent. Trailing zeros are then trimmed, so 1.50 prints as "1,5".
        QString t = QString::number(value, 'g', 15);
        if (t.contains(u'e')) t = QString::number(value, 'f', 15);
        if (t.contains(u'.')) {
            while (t.endsWith(u'0')) t.chop(1);
            if (t.endsWith(u'.')) t.chop(1);
        }
        return t.replace(u'.', u',');
    }
    const QStringList secs = sections(pattern);
    // A negative or zero section is used only when it exists and is non-empty. The negative
    // section is formatted with no sign of its own, so "(#,0.00)" carries the sign.
    if (value < 0 && secs.size() > 1 && !secs.at(1).isEmpty()) return formatSection(secs.at(1), value, false);
    if (value == 0 && secs.size() > 2 && !secs.at(2).isEmpty()) return formatSection(secs.at(2), value, false);
    return formatSection(secs.at(0), value, true);
}

QString formatDateTime(const QString &pattern, const QDateTime &value)
{
    if (!value.isValid()) return QString();
    QString qt;
    auto literal = [&qt](const QString &s) {
        if (s.isEmpty()) return;
        QString e = s;
        e.replace(u'\'', QStringLiteral("''"));
        qt += u'\'' + e + u'\'';
    };
    bool afterHour = false;
    // The pattern is read in runs of one letter, whatever its case. An 'm' run of at most two
    // right after an hour, with only ':' or spaces between, means minutes. Example: "dd/mm/yyyy
    // hh:mm" becomes "dd/MM/yyyy HH:mm".
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i).toLower();
        int n = 1;
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == c) ++n;
        if (c == u'"' || c == u'\'') {
            // Quoted text is copied as a Qt literal, and an unclosed quote makes the rest of the
            // pattern literal.
            const int end = pattern.indexOf(pattern.at(i), i + 1);
            literal(pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1));
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        // One or two 'y' give a two-digit year, and three or more give four.
        if (c == u'y') qt += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        else if (c == u'd') qt += QString(qMin(n, 4), u'd');
        else if (c == u'm') qt += afterHour && n <= 2 ? QString(n, u'm') : QString(qMin(n, 4), u'M');
        else if (c == u'n') qt += QString(qMin(n, 2), u'm');
        else if (c == u'h') qt += QString(qMin(n, 2), u'H');
        else if (c == u's') qt += QString(qMin(n, 2), u's');
        else if (c == u'z') qt += QStringLiteral("zzz");
        else literal(pattern.mid(i, n));
        if (c == u'h') afterHour = true;
        else if (c != u':' && !c.isSpace()) afterHour = false;
        i += n;
    }
    // The C locale keeps the output independent of the system locale.
    return QLocale::c().toString(value, qt);
}

} // namespace report
