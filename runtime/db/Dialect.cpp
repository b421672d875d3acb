/*
 * Rewrites Oracle-style SQL text into PostgreSQL text and caches the result for each source
 * string. tokenize splits the text into contiguous tokens, so concatenating their texts gives back
 * the input. Translator steps over the tokens that sql::significant accepts and copies the ones
 * between them unchanged. It renumbers named :params as $n, rewrites sequence calls, three-part
 * package calls and a few pseudo-columns, and adds FROM after a bare DELETE. translate shares a
 * cache guarded by a mutex, while isEmptyStatement and isBlock use only the tokenizer.
 */
#include "db/Dialect.h"

#include <QHash>
#include <mutex>

namespace db {

namespace sql {

namespace {

bool identStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}
// Digits, $ and # continue a name, so a$b or x#1 stay one Word.
bool identPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Length of the dollar-quote tag starting at i ("$$" or "$tag$"), 0 when none.
int dollarTag(const QString &s, int i)
{
    // The tag is an optional name made of letters, digits and underscores, followed by a closing
    // '$'. "$body$" gives 6 and "$$" gives 2. "$1" gives 0, because a digit cannot start the name.
    int j = i + 1;
    if (j < s.size() && identStart(s[j])) {
        while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
            ++j;
    }
    return (j < s.size() && s[j] == QLatin1Char('$')) ? j - i + 1 : 0;
}

} // namespace

std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> out;
    const int n = int(s.size());
    int i = 0;
    // Tokens hold a position and a length into s, not copies of the text.
    auto push = [&](TokenKind k, int start, int end) { out.push_back({k, start, end - start}); };
    while (i < n) {
        const int start = i;
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c.isSpace()) {
            while (i < n && s[i].isSpace())
                ++i;
            push(TokenKind::Space, start, i);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // The line comment stops before the newline, which then starts the following Space
            // token.
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            push(TokenKind::Comment, start, i);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            int depth = 0;
            while (i < n) {
                if (s[i] == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
                    ++depth;
                    i += 2;
                } else if (s[i] == QLatin1Char('*') && i + 1 < n && s[i + 1] == QLatin1Char('/')) {
                    i += 2;
                    if (--depth == 0) break;
                } else
                    ++i;
            }
            push(TokenKind::Comment, start, i);
        } else if (c == QLatin1Char('\'') || ((c == QLatin1Char('E') || c == QLatin1Char('e')) && next == QLatin1Char('\'') &&
                                              (start == 0 || !identPart(s[start - 1])))) {
            const bool escapes = c != QLatin1Char('\'');
            i += escapes ? 2 : 1;
            while (i < n) {
                // In E strings a backslash skips the next character, so \' does not close the
                // string; in both kinds '' is an embedded quote. std::min at the push caps i,
                // which can pass n after a trailing backslash.
                if (escapes && s[i] == QLatin1Char('\\')) {
                    i += 2;
                    continue;
                }
                if (s[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(TokenKind::String, start, std::min(i, n));
        } else if (c == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (s[i] == QLatin1Char('"')) {
                    if (i + 1 < n && s[i + 1] == QLatin1Char('"')) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(TokenKind::QuotedIdent, start, i);
        } else if (c == QLatin1Char('$') && dollarTag(s, i) > 0) {
            const int tagLen = dollarTag(s, i);
            const QString tag = s.mid(i, tagLen);
            const int end = s.indexOf(tag, i + tagLen);
            i = end < 0 ? n : end + tagLen;
            push(TokenKind::String, start, i);
        } else if (identStart(c)) {
            while (i < n && identPart(s[i]))
                ++i;
            push(TokenKind::Word, start, i);
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            while (i < n && s[i].isDigit())
                ++i;
            // A dot followed by another dot ends the number, so "1..5" gives "1", "." and ".5". An
            // exponent is taken only when digits follow, so in "1e" the e starts a Word.
            if (i < n && s[i] == QLatin1Char('.') && !(i + 1 < n && s[i + 1] == QLatin1Char('.'))) {
                ++i;
                while (i < n && s[i].isDigit())
                    ++i;
            }
            if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
                int j = i + 1;
                if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))) ++j;
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit())
                        ++i;
                }
            }
            push(TokenKind::Number, start, i);
        } else if (c == QLatin1Char(':') && (next == QLatin1Char(':') || next == QLatin1Char('='))) {
            i += 2;
            push(TokenKind::Symbol, start, i);
        } else if (c == QLatin1Char(':') && identStart(next)) {
            ++i;
            while (i < n && identPart(s[i]))
                ++i;
            push(TokenKind::Param, start, i);
        } else if (c == QLatin1Char('|') && next == QLatin1Char('|')) {
            i += 2;
            push(TokenKind::Symbol, start, i);
        } else if (c == QLatin1Char('$') && next.isDigit()) {
            ++i;
            while (i < n && s[i].isDigit())
                ++i;
            push(TokenKind::Symbol, start, i);
        } else {
            ++i;
            push(TokenKind::Symbol, start, i);
        }
    }
    return out;
}

} // namespace sql

namespace {

using sql::Token;
using sql::TokenKind;

class Translator {
  public:
    // m_sig lists positions in m_tokens. In run and the helpers, k indexes m_sig, so k-1 and k+1
    // skip spaces and comments.
    explicit Translator(const QString &text) : m_text(text), m_tokens(sql::tokenize(text))
    {
        for (int i = 0; i < int(m_tokens.size()); ++i)
            if (sql::significant(m_tokens[size_t(i)])) m_sig.push_back(i);
    }

    Translation run()
    {
        Translation t;
        QString &out = t.sql;
        out.reserve(m_text.size() + 16);
        int emitted = 0; // tokens before this index are written
        for (int k = 0; k < int(m_sig.size()); ++k) {
            const Token &tok = token(k);
            // copy what lies between (spaces, comments) unchanged
            for (; emitted < m_sig[size_t(k)]; ++emitted)
                out += textOf(m_tokens[size_t(emitted)]);
            emitted = m_sig[size_t(k)] + 1;

            // Parameters are numbered in order of first appearance and matched without regard to
            // case. ":ID + :x + :id" becomes "$1 + $2 + $1" with params ID and x.
            if (tok.kind == TokenKind::Param) {
                const QString name = textOf(tok).mid(1);
                int index = -1;
                for (int p = 0; p < t.params.size(); ++p)
                    if (t.params[p].compare(name, Qt::CaseInsensitive) == 0) {
                        index = p;
                        break;
                    }
                if (index < 0) {
                    t.params << name;
                    index = int(t.params.size()) - 1;
                }
                out += QLatin1Char('$') + QString::number(index + 1);
                continue;
            }
            // A word that follows a dot is not taken as the start of a chain, so only the head of
            // a.b.c is examined.
            if (tok.kind == TokenKind::Word && !isSymbol(k - 1, QStringLiteral("."))) {
                const int parts = chainLength(k);
                const int last = k + 2 * (parts - 1);
                // In "Hr.Emp_Seq.NextVal", the chain is lowercased, so it becomes
                // nextval('hr.emp_seq').
                if (parts >= 2 && parts <= 3 && (wordIs(last, "NEXTVAL") || wordIs(last, "CURRVAL"))) {
                    QString seq;
                    for (int p = k; p < last; p += 2)
                        seq += (seq.isEmpty() ? QString() : QStringLiteral(".")) + textOf(token(p)).toLower();
                    out += (wordIs(last, "NEXTVAL") ? QStringLiteral("nextval('") : QStringLiteral("currval('")) + seq +
                           QStringLiteral("')");
                    emitted = m_sig[size_t(last)] + 1;
                    k = last;
                    continue;
                }
                // A three-part name whose middle part starts with PKG_, or which is followed by
                // "(", becomes schema."pkg$proc". For example "app.pkg_util.fmt(x)" becomes
                // app."pkg_util$fmt"(x), and "()" is appended when no argument list follows.
                if (parts == 3 && (textOf(token(k + 2)).startsWith(QLatin1String("PKG_"), Qt::CaseInsensitive) ||
                                   isSymbol(last + 1, QStringLiteral("(")))) {
                    out += textOf(token(k)).toLower() + QStringLiteral(".\"") + textOf(token(k + 2)).toLower() +
                           QLatin1Char('$') + textOf(token(last)).toLower() + QLatin1Char('"');
                    if (!isSymbol(last + 1, QStringLiteral("("))) out += QStringLiteral("()");
                    emitted = m_sig[size_t(last)] + 1;
                    k = last;
                    continue;
                }
                // Bare words are rewritten only when not already called and not named by CREATE,
                // ALTER or DROP. USER is quoted because user is a reserved word in PostgreSQL.
                if (parts == 1 && !isSymbol(k + 1, QStringLiteral("(")) && !isDdlSubject(k)) {
                    if (wordIs(k, "SYSDATE")) {
                        out += QStringLiteral("sysdate()");
                        continue;
                    }
                    if (wordIs(k, "USER")) {
                        out += QStringLiteral("\"user\"()");
                        continue;
                    }
                    if (wordIs(k, "UID")) {
                        out += QStringLiteral("uid()");
                        continue;
                    }
                }
                // "DELETE emp WHERE" becomes "DELETE FROM emp WHERE"; the space before emp is
                // copied later as an ordinary gap.
                if (parts == 1 && wordIs(k, "DELETE") && statementStart(k) && k + 1 < int(m_sig.size()) &&
                    (token(k + 1).kind == TokenKind::Word || token(k + 1).kind == TokenKind::QuotedIdent) &&
                    !wordIs(k + 1, "FROM")) {
                    out += textOf(tok) + QStringLiteral(" FROM");
                    continue;
                }
            }
            out += textOf(tok);
        }
        // Copies the trailing spaces and comments that follow the last significant token.
        for (; emitted < int(m_tokens.size()); ++emitted)
            out += textOf(m_tokens[size_t(emitted)]);
        return t;
    }

  private:
    const Token &token(int k) const { return m_tokens[size_t(m_sig[size_t(k)])]; }
    QString textOf(const Token &t) const { return m_text.mid(t.pos, t.len); }
    bool valid(int k) const { return k >= 0 && k < int(m_sig.size()); }
    bool isSymbol(int k, const QString &sym) const
    {
        return valid(k) && token(k).kind == TokenKind::Symbol && textOf(token(k)) == sym;
    }
    bool wordIs(int k, const char *word) const
    {
        return valid(k) && token(k).kind == TokenKind::Word &&
               textOf(token(k)).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    // Words joined by dots with nothing in between: a.b.c
    int chainLength(int k) const
    {
        int parts = 1;
        while (isSymbol(k + 1, QStringLiteral(".")) && valid(k + 2) && token(k + 2).kind == TokenKind::Word &&
               adjacent(k, k + 1) && adjacent(k + 1, k + 2)) {
            k += 2;
            ++parts;
        }
        return parts;
    }
    // No gap between tokens, so "a . b" written with spaces is not a chain.
    bool adjacent(int a, int b) const { return token(a).pos + token(a).len == token(b).pos; }
    // CREATE USER / ALTER USER / DROP USER name an object, not the pseudo-column.
    bool isDdlSubject(int k) const { return wordIs(k - 1, "CREATE") || wordIs(k - 1, "ALTER") || wordIs(k - 1, "DROP"); }
    bool statementStart(int k) const
    {
        return k == 0 || isSymbol(k - 1, QStringLiteral(";")) || wordIs(k - 1, "BEGIN") || wordIs(k - 1, "THEN") ||
               wordIs(k - 1, "ELSE");
    }

    // A reference to the caller's text, so a Translator must not outlive it; translate builds and
    // runs one within a single expression.
    const QString &m_text;
    std::vector<Token> m_tokens;
    std::vector<int> m_sig; // indexes of significant tokens
};

std::mutex g_cacheMutex;
QHash<QString, std::shared_ptr<const Translation>> g_cache;

} // namespace

std::shared_ptr<const Translation> Dialect::translate(const QString &oracleSql)
{
    {
        std::lock_guard lock(g_cacheMutex);
        auto it = g_cache.constFind(oracleSql);
        if (it != g_cache.constEnd()) return it.value();
    }
    // The lock is not held while translating. Two threads may translate the same text, and the
    // later insert replaces the earlier, equal result.
    auto t = std::make_shared<const Translation>(Translator(oracleSql).run());
    std::lock_guard lock(g_cacheMutex);
    // Clearing drops every entry at once; callers still holding a shared_ptr keep a valid
    // translation.
    if (g_cache.size() > 20000) g_cache.clear(); // generated texts must not grow the cache without bound
    g_cache.insert(oracleSql, t);
    return t;
}

bool Dialect::isEmptyStatement(const QString &sql)
{
    // Only spaces, comments and semicolons count as empty, so " ; -- x" returns true.
    for (const sql::Token &t : sql::tokenize(sql))
        if (sql::significant(t) && !(t.kind == TokenKind::Symbol && sql.mid(t.pos, t.len) == QLatin1String(";"))) return false;
    return true;
}

bool Dialect::isBlock(const QString &sql)
{
    // Only the first significant token decides whether the text is a block.
    for (const sql::Token &t : sql::tokenize(sql)) {
        if (!sql::significant(t)) continue;
        const QString w = sql.mid(t.pos, t.len);
        return t.kind == TokenKind::Word && (w.compare(QLatin1String("BEGIN"), Qt::CaseInsensitive) == 0 ||
                                             w.compare(QLatin1String("DECLARE"), Qt::CaseInsensitive) == 0);
    }
    return false;
}

int Dialect::cacheSize()
{
    std::lock_guard lock(g_cacheMutex);
    return int(g_cache.size());
}

} // namespace db
