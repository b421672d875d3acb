/*
 * Implements StringList's line operations: sorted insertion, linear lookups, conversion to and
 * from newline and delimited text, and name=value access. Every comparison goes through cs(), so
 * the caseSensitive flag governs sorting, indexOf and name lookup alike. While sorted is on, add
 * inserts each line at its ordered place and setText and setDelimitedText sort after loading.
 * insert, set and an overwrite by setValue do not reorder the list.
 */
#include "core/StringList.h"

#include <algorithm>

namespace rt {

int StringList::add(const QString &s)
{
    if (!m_sorted) {
        m_lines.append(s);
        return int(m_lines.size()) - 1;
    }
    auto less = [this](const QString &a, const QString &b) { return a.compare(b, cs()) < 0; };
    // lower_bound returns the first line not less than s, so a duplicate is accepted and goes
    // before the lines equal to it.
    auto it = std::lower_bound(m_lines.begin(), m_lines.end(), s, less);
    int i = int(it - m_lines.begin());
    m_lines.insert(i, s);
    return i;
}

void StringList::addStrings(const QStringList &lines)
{
    for (const QString &s : lines) add(s);
}

int StringList::indexOf(const QString &s) const
{
    // The scan is linear even when the list is sorted.
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].compare(s, cs()) == 0) return i;
    return -1;
}

QString StringList::text() const
{
    QString out;
    for (const QString &s : m_lines) {
        out += s;
        out += QLatin1Char('\n');
    }
    return out;
}

void StringList::setText(const QString &text)
{
    m_lines.clear();
    int start = 0;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        QChar c = text[i];
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            m_lines.append(text.mid(start, i - start));
            // CR LF counts as one break, and a lone CR or LF also ends a line: "a\r\nb" gives "a"
            // and "b". A final break adds no empty line, because start then equals n.
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
            start = i + 1;
        }
    }
    // Text without a final break keeps its last line; empty text gives an empty list.
    if (start < n) m_lines.append(text.mid(start));
    if (m_sorted) sort();
}

QString StringList::delimitedText(QChar delimiter, QChar quote) const
{
    if (m_lines.size() == 1 && m_lines[0].isEmpty()) return QString(quote) + quote;
    QString out;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString &s = m_lines[i];
        bool needsQuote = s.isEmpty();
        for (QChar c : s)
            if (c.unicode() <= ' ' || c == quote || c == delimiter) { needsQuote = true; break; }
        if (i) out += delimiter;
        if (needsQuote) {
            QString q = s;
            q.replace(quote, QString(quote) + quote);
            out += quote + q + quote;
        } else {
            out += s;
        }
    }
    return out;
}

void StringList::setDelimitedText(const QString &text, QChar delimiter, QChar quote, bool strictDelimiter)
{
    m_lines.clear();
    const int n = int(text.size());
    int i = 0;
    // Outside strict mode, characters 1 to 32 separate items just as the delimiter does, so "a
    // b,c" gives "a", "b" and "c". NUL is never treated as a space.
    auto isSpace = [&](QChar c) { return !strictDelimiter && c.unicode() <= ' ' && c.unicode() > 0; };
    while (i < n && isSpace(text[i])) ++i;
    while (i < n) {
        QString item;
        if (text[i] == quote) {
            ++i;
            while (i < n) {
                if (text[i] == quote) {
                    // Inside quotes a doubled quote is a literal quote. An unclosed quote takes
                    // the rest of the text.
                    if (i + 1 < n && text[i + 1] == quote) { item += quote; i += 2; continue; }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < n && text[i] != delimiter && !isSpace(text[i])) item += text[i++];
        }
        m_lines.append(item);
        while (i < n && isSpace(text[i])) ++i;
        if (i < n && text[i] == delimiter) {
            ++i;
            while (i < n && isSpace(text[i])) ++i;
            // A trailing delimiter yields a final empty item: "a," gives "a" and "".
            if (i == n) m_lines.append(QString());
        }
    }
    if (m_sorted) sort();
}

int StringList::indexOfName(const QString &name) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        int eq = int(m_lines[i].indexOf(QLatin1Char('=')));
        // The name is everything before the first '='; a line without '=' never matches.
        if (eq >= 0 && QStringView(m_lines[i]).left(eq).compare(name, cs()) == 0) return i;
    }
    return -1;
}

QString StringList::names(int i) const
{
    int eq = int(m_lines.at(i).indexOf(QLatin1Char('=')));
    return eq >= 0 ? m_lines.at(i).left(eq) : QString();
}

QString StringList::valueFromIndex(int i) const
{
    int eq = int(m_lines.at(i).indexOf(QLatin1Char('=')));
    return eq >= 0 ? m_lines.at(i).mid(eq + 1) : QString();
}

QString StringList::value(const QString &name) const
{
    int i = indexOfName(name);
    return i >= 0 ? valueFromIndex(i) : QString();
}

void StringList::setValue(const QString &name, const QString &value)
{
    int i = indexOfName(name);
    // An empty value deletes the line if it exists, and adds nothing otherwise.
    if (value.isEmpty()) {
        if (i >= 0) m_lines.removeAt(i);
        return;
    }
    if (i >= 0) m_lines[i] = name + QLatin1Char('=') + value;
    else add(name + QLatin1Char('=') + value);
}

void StringList::setSorted(bool sorted)
{
    // Turning sorting on sorts at once; turning it off leaves the current order as it is.
    if (sorted && !m_sorted) { m_sorted = true; sort(); }
    m_sorted = sorted;
}

void StringList::sort()
{
    // stable_sort keeps equal lines in their current order, for example lines that differ only in
    // case when comparisons ignore case.
    std::stable_sort(m_lines.begin(), m_lines.end(), [this](const QString &a, const QString &b) { return a.compare(b, cs()) < 0; });
}

} // namespace rt
