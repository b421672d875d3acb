#pragma once
// Dialect: the SQL the code holds is written for Oracle; this turns it into PostgreSQL text before it runs.
// Outside string literals, quoted identifiers and comments (nested as PostgreSQL nests them) it rewrites:
//   :name                 -> $n (never "::" or ":="; one $n per distinct name, names compared without case)
//   schema.PKG_x.member   -> schema."pkg_x$member"() (also any three-part name called with "(")
//   [schema.]seq.NEXTVAL  -> nextval('schema.seq')          (and CURRVAL -> currval)
//   SYSDATE, USER, UID    -> sysdate(), "user"(), uid()     (reported under the same column names)
//   DELETE t              -> DELETE FROM t
// Translations are cached per text.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace db {

struct Translation {
    QString sql;        // PostgreSQL text, parameters as $1..$n
    QStringList params; // distinct parameter names, in order of first appearance, as first written
};

namespace sql {

enum class TokenKind { Space, Comment, String, QuotedIdent, Word, Number, Param, Symbol };

struct Token {
    TokenKind kind;
    int pos;
    int len;
};

// Splits a text into tokens as PostgreSQL's lexer sees them (standard strings, E'' strings,
// dollar quotes, nested block comments). Symbols "::", ":=" and "||" are one token each.
std::vector<Token> tokenize(const QString &text);

inline bool significant(const Token &t)
{
    return t.kind != TokenKind::Space && t.kind != TokenKind::Comment;
}

} // namespace sql

class Dialect {
  public:
    // PostgreSQL text and parameter names of an Oracle-flavoured statement. Thread-safe; cached per text.
    static std::shared_ptr<const Translation> translate(const QString &oracleSql);

    // Whether the text, comments aside, is empty (an update statement made only of comments does nothing).
    static bool isEmptyStatement(const QString &sql);

    // Whether the text is an anonymous block (its first word is BEGIN or DECLARE).
    static bool isBlock(const QString &sql);

    // Number of cached translations (for tests of the cache).
    static int cacheSize();
};

} // namespace db
