/*
 * Parses a data set's filter text once into a tree of expression nodes, then evaluates that tree
 * against each row's values. A recursive-descent Parser builds Logic nodes for OR, AND and NOT (OR
 * binds loosest, NOT tightest) over Compare nodes. Each Compare holds two Operands, each either a
 * field index or a literal. Field names are resolved to indexes and literals are converted to the
 * compared field's type during parsing, so evaluate() only reads row cells and compares them.
 * Every parse error goes through fail() as an rt::DatabaseError that carries the reason and the
 * full text.
 */
#include "db/DataSet_Filter.h"

#include "core/Exception.h"

namespace db {

using rt::Value;

namespace {

// An operand reads a row cell by field index, or else its literal. A default Operand (field -1,
// default literal) is what a bare NULL parses to, and it is what IS NULL compares against.
struct Operand {
    int field = -1; // else a literal
    Value literal;
    bool partial = false; // string literal ending in "*"
    const Value &get(const std::vector<Value> &row) const { return field >= 0 ? row[size_t(field)] : literal; }
};

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

class Compare : public FilterExpression {
public:
    Compare(Operand a, Op op, Operand b) : m_a(std::move(a)), m_op(op), m_b(std::move(b)) {}
    bool evaluate(const std::vector<Value> &row, const FilterOptions &o) const override
    {
        const Value &a = m_a.get(row);
        const Value &b = m_b.get(row);
        // A blank side (Value::isBlank()) satisfies = only when both sides are blank, and <> only
        // when they are not both blank. Every ordering operator is false, so Qty > 0 rejects a row
        // whose Qty is blank.
        if (a.isBlank() || b.isBlank()) {
            const bool same = a.isBlank() && b.isBlank();
            return m_op == Op::Eq ? same : m_op == Op::Ne ? !same : false;
        }
        const Qt::CaseSensitivity cs = o.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // The literal side is m_b when m_b is not a field, else m_a. With two fields, m_a's
        // partial flag is false, so the prefix test is skipped.
        const Operand &lit = m_b.field < 0 ? m_b : m_a;
        // Example: Name = 'Sm*' chops the star to the prefix Sm, so Smith passes and Jones fails;
        // <> inverts the result. Only = and <> test prefixes, and with noPartialCompare the star
        // is compared as text.
        if (lit.partial && !o.noPartialCompare && (m_op == Op::Eq || m_op == Op::Ne)) {
            const Value &other = m_b.field < 0 ? a : b;
            QString prefix = lit.literal.toString();
            prefix.chop(1);
            bool starts = other.toString().startsWith(prefix, cs);
            return m_op == Op::Eq ? starts : !starts;
        }
        // Here literals already carry the field's type from convertFor(), so only the sign of
        // rt::compareValues() decides.
        int c = rt::compareValues(a, b, o.caseInsensitive);
        switch (m_op) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Gt: return c > 0;
        case Op::Le: return c <= 0;
        case Op::Ge: return c >= 0;
        }
        return false;
    }

private:
    Operand m_a;
    Op m_op;
    Operand m_b;
};

class Logic : public FilterExpression {
public:
    enum Kind { And, Or, Not };
    Logic(Kind k, std::unique_ptr<FilterExpression> a, std::unique_ptr<FilterExpression> b = {})
        : m_kind(k), m_a(std::move(a)), m_b(std::move(b)) {}
    bool evaluate(const std::vector<Value> &row, const FilterOptions &o) const override
    {
        switch (m_kind) {
        // And and Or short-circuit, so the right subtree is skipped once the left one decides. Not
        // uses only m_a.
        case And: return m_a->evaluate(row, o) && m_b->evaluate(row, o);
        case Or: return m_a->evaluate(row, o) || m_b->evaluate(row, o);
        case Not: return !m_a->evaluate(row, o);
        }
        return false;
    }

private:
    Kind m_kind;
    std::unique_ptr<FilterExpression> m_a, m_b;
};

class Parser {
public:
    Parser(const QString &text, const DataSet &ds) : m_text(text), m_ds(ds) {}

    std::unique_ptr<FilterExpression> parse()
    {
        // The whole text must be consumed: A = 1 B parses A = 1, then fails on the leftover B.
        auto e = parseOr();
        skipBlanks();
        if (m_pos < m_text.size()) fail(QStringLiteral("unexpected text at \"%1\"").arg(m_text.mid(m_pos)));
        return e;
    }

private:
    [[noreturn]] void fail(const QString &why) const
    {
        throw rt::DatabaseError(QStringLiteral("Invalid filter expression (%1): %2").arg(why, m_text));
    }
    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace()) ++m_pos;
    }
    // Matches the word without case, and only at a word boundary, so a field named ORDER or NOTE
    // is not read as OR or NOT. On no match the position stays after the skipped blanks.
    bool keyword(const char *word)
    {
        skipBlanks();
        const QString w = QString::fromLatin1(word);
        if (QStringView(m_text).mid(m_pos).startsWith(w, Qt::CaseInsensitive)) {
            int end = m_pos + int(w.size());
            if (end == m_text.size() || !(m_text[end].isLetterOrNumber() || m_text[end] == QLatin1Char('_'))) {
                m_pos = end;
                return true;
            }
        }
        return false;
    }
    bool symbol(QChar c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) { ++m_pos; return true; }
        return false;
    }

    std::unique_ptr<FilterExpression> parseOr()
    {
        // Precedence follows the call chain: A = 1 OR B = 2 AND C = 3 groups as A = 1 OR (B = 2
        // AND C = 3). Repeats of the same operator nest to the left.
        auto e = parseAnd();
        while (keyword("OR")) e = std::make_unique<Logic>(Logic::Or, std::move(e), parseAnd());
        return e;
    }
    std::unique_ptr<FilterExpression> parseAnd()
    {
        auto e = parseNot();
        while (keyword("AND")) e = std::make_unique<Logic>(Logic::And, std::move(e), parseNot());
        return e;
    }
    std::unique_ptr<FilterExpression> parseNot()
    {
        if (keyword("NOT")) return std::make_unique<Logic>(Logic::Not, parseNot());
        skipBlanks();
        // save lets the parser restart at the '(' when the inner expression is not followed by
        // ')'.
        const int save = m_pos;
        if (symbol(QLatin1Char('('))) {
            // a parenthesised condition, unless it is a parenthesised operand of a comparison
            auto e = parseOr();
            if (symbol(QLatin1Char(')'))) return e;
            m_pos = save;
        }
        return parseComparison();
    }
    std::unique_ptr<FilterExpression> parseComparison()
    {
        Operand a = parseOperand();
        // IS NULL and IS NOT NULL become = and <> against a default Operand, so Compare's blank
        // rule decides them.
        if (keyword("IS")) {
            bool negate = keyword("NOT");
            if (!keyword("NULL")) fail(QStringLiteral("NULL expected after IS"));
            return std::make_unique<Compare>(std::move(a), negate ? Op::Ne : Op::Eq, Operand{});
        }
        skipBlanks();
        Op op;
        auto rest = QStringView(m_text).mid(m_pos);
        // Two-character operators are tested first so that <= is not read as < followed by a stray
        // =. != is accepted as another spelling of <>.
        if (rest.startsWith(u"<>") || rest.startsWith(u"!=")) { op = Op::Ne; m_pos += 2; }
        else if (rest.startsWith(u"<=")) { op = Op::Le; m_pos += 2; }
        else if (rest.startsWith(u">=")) { op = Op::Ge; m_pos += 2; }
        else if (rest.startsWith(u"=")) { op = Op::Eq; m_pos += 1; }
        else if (rest.startsWith(u"<")) { op = Op::Lt; m_pos += 1; }
        else if (rest.startsWith(u">")) { op = Op::Gt; m_pos += 1; }
        else fail(QStringLiteral("comparison expected"));
        Operand b = parseOperand();
        // literals compared with a field take the field's type once, here
        convertFor(a, b);
        // Runs in both directions so that the literal may stand on either side, as in 5 < Qty.
        convertFor(b, a);
        return std::make_unique<Compare>(std::move(a), op, std::move(b));
    }
    void convertFor(const Operand &field, Operand &literal)
    {
        // Skips two fields, two literals, blank literals and partial strings, since the prefix
        // test needs the raw text. Against a string field any literal becomes its text, so Code =
        // 12 compares with "12". Otherwise Field::convert() gives the literal the field's type,
        // and a conversion error becomes a parse failure.
        if (field.field < 0 || literal.field >= 0 || literal.literal.isBlank() || literal.partial) return;
        const Field *f = m_ds.field(field.field);
        if (isStringType(f->dataType())) {
            literal.literal = Value(literal.literal.toString());
            return;
        }
        try {
            literal.literal = f->convert(literal.literal);
        } catch (const rt::Exception &e) {
            fail(e.message());
        }
    }
    Operand parseOperand()
    {
        skipBlanks();
        if (m_pos >= m_text.size()) fail(QStringLiteral("operand expected"));
        Operand o;
        QChar c = m_text[m_pos];
        // Either quote starts a string, and a doubled quote inside stands for one, so 'O''Brien'
        // gives O'Brien. An empty string becomes Null and so matches like NULL.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString s;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size()) fail(QStringLiteral("unterminated string"));
                if (m_text[m_pos] == c) {
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == c) { s += c; m_pos += 2; continue; }
                    ++m_pos;
                    break;
                }
                s += m_text[m_pos++];
            }
            o.partial = s.endsWith(QLatin1Char('*'));
            o.literal = s.isEmpty() ? Value::null() : Value(s);
            return o;
        }
        // A leading digit, - or . starts a number that takes further digits and dots. With a dot
        // it becomes a double, else a qint64; a lone - or 1.2.3 fails conversion and raises bad
        // number.
        if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            int start = m_pos++;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == QLatin1Char('.'))) ++m_pos;
            bool ok;
            QString num = m_text.mid(start, m_pos - start);
            if (num.contains(QLatin1Char('.'))) {
                double d = num.toDouble(&ok);
                o.literal = Value(d);
            } else {
                qint64 i = num.toLongLong(&ok);
                o.literal = Value(i);
            }
            if (!ok) fail(QStringLiteral("bad number \"%1\"").arg(num));
            return o;
        }
        QString name;
        // A bracketed name may hold any character except ] and is never read as NULL, TRUE or
        // FALSE.
        if (c == QLatin1Char('[')) {
            int end = int(m_text.indexOf(QLatin1Char(']'), m_pos));
            if (end < 0) fail(QStringLiteral("unterminated field name"));
            name = m_text.mid(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
        } else {
            int start = m_pos;
            while (m_pos < m_text.size() &&
                   (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == QLatin1Char('_') || m_text[m_pos] == QLatin1Char('$')))
                ++m_pos;
            name = m_text.mid(start, m_pos - start);
            if (name.isEmpty()) fail(QStringLiteral("operand expected at \"%1\"").arg(m_text.mid(start)));
            // Bare NULL, TRUE and FALSE are keywords in any case; NULL returns the default
            // Operand.
            if (name.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return o;
            if (name.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) { o.literal = Value(true); return o; }
            if (name.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) { o.literal = Value(false); return o; }
        }
        // The operand keeps only the field's index, which Operand::get() later reads from each
        // row.
        const Field *f = m_ds.findField(name);
        if (!f) fail(QStringLiteral("field '%1' not found").arg(name));
        o.field = f->index();
        return o;
    }

    QString m_text;
    const DataSet &m_ds;
    int m_pos = 0;
};

} // namespace

std::unique_ptr<FilterExpression> FilterExpression::parse(const QString &text, const DataSet &dataSet)
{
    // Each call builds a fresh Parser; the data set is only read, to resolve field names and
    // types.
    return Parser(text, dataSet).parse();
}

} // namespace db
