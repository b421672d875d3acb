#pragma once
// StringList: the list of text lines the forms pass around (SQL text, connection parameters, memo lines).
// Text joins lines with "\n" after each line; CommaText quotes as the original does (an item holding a
// blank, a control character, a comma or a quote, or an empty item, is wrapped in double quotes with
// quotes doubled); Values works on "name=value" lines. Name comparisons ignore case unless caseSensitive.
#include <QString>
#include <QStringList>

namespace rt {

class StringList {
public:
    StringList() = default;
    StringList(const QStringList &lines) : m_lines(lines) {}
    StringList(std::initializer_list<QString> lines) : m_lines(lines) {}

    int count() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    const QString &operator[](int i) const { return m_lines.at(i); }
    QString &operator[](int i) { return m_lines[i]; }
    const QString &at(int i) const { return m_lines.at(i); }
    void set(int i, const QString &s) { m_lines[i] = s; }

    int add(const QString &s);
    void addStrings(const QStringList &lines);
    void insert(int i, const QString &s) { m_lines.insert(i, s); }
    void remove(int i) { m_lines.removeAt(i); }
    void clear() { m_lines.clear(); }
    int indexOf(const QString &s) const;

    QString text() const;
    void setText(const QString &text);
    QString commaText() const { return delimitedText(QLatin1Char(','), QLatin1Char('"')); }
    void setCommaText(const QString &text) { setDelimitedText(text, QLatin1Char(','), QLatin1Char('"')); }
    QString delimitedText(QChar delimiter, QChar quote) const;
    void setDelimitedText(const QString &text, QChar delimiter, QChar quote, bool strictDelimiter = false);

    // "name=value" lines
    int indexOfName(const QString &name) const;
    QString names(int i) const;
    QString valueFromIndex(int i) const;
    QString value(const QString &name) const;
    // An empty value removes the line, as the original does.
    void setValue(const QString &name, const QString &value);

    bool sorted() const { return m_sorted; }
    void setSorted(bool sorted);
    bool caseSensitive() const { return m_caseSensitive; }
    void setCaseSensitive(bool cs) { m_caseSensitive = cs; }
    void sort();

    const QStringList &lines() const { return m_lines; }
    QStringList &lines() { return m_lines; }
    bool operator==(const StringList &o) const { return m_lines == o.m_lines; }

private:
    Qt::CaseSensitivity cs() const { return m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive; }
    QStringList m_lines;
    bool m_sorted = false;
    bool m_caseSensitive = false;
};

} // namespace rt
