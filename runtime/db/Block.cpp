/*
 * Runs a BEGIN ... END block of simple statements as separate statements on the Database, without
 * sending the block to the server as a whole. parse splits the significant tokens at top-level
 * semicolons, and classify turns each statement into a step: a commit, a parameter assignment run
 * as a SELECT, a DML statement, or a procedure call run as CALL. Anything else raises
 * DatabaseError with SQLSTATE 0A000. run executes the steps in order, binding parameters through
 * BlockParams, and returns the rows affected by the last DML step. The Params overload wraps a
 * parameter list in an adapter.
 */
#include "db/Block.h"

#include "core/Exception.h"
#include "db/Dialect.h"

namespace db {

namespace {

using sql::Token;
using sql::TokenKind;

[[noreturn]] void refuse(const QString &statement)
{
    QString shown = statement.simplified();
    // The statement in the message has its whitespace collapsed and is cut at 200 characters.
    if (shown.size() > 200) shown = shown.left(200) + QStringLiteral("...");
    throw rt::DatabaseError(QStringLiteral("Statement not supported in an anonymous block: %1").arg(shown),
                            QStringLiteral("0A000"));
}

struct Statement {
    const QString &text;
    std::vector<Token> toks; // significant tokens only

    // Tokens hold positions into text, which is held by reference, so a Statement must not outlive
    // that string.
    QString str(size_t i) const { return text.mid(toks[i].pos, toks[i].len); }
    bool word(size_t i, const char *w) const
    {
        return i < toks.size() && toks[i].kind == TokenKind::Word && str(i).compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool symbol(size_t i, const char *s) const
    {
        return i < toks.size() && toks[i].kind == TokenKind::Symbol && str(i) == QLatin1String(s);
    }
    QString from(size_t i) const
    {
        if (i >= toks.size()) return {};
        // Slices the original text from token i to the end of the last token, so the spacing and
        // comments between them are kept.
        const int start = toks[i].pos, end = toks.back().pos + toks.back().len;
        return text.mid(start, end - start);
    }
    QString all() const { return from(0); }
};

bool isRefusedWord(const QString &w)
{
    static const QStringList words = {"IF",        "LOOP",      "FOR",   "WHILE", "SELECT",  "RAISE", "RETURN",
                                      "EXECUTE",   "OPEN",      "FETCH", "CLOSE", "GOTO",    "EXIT",  "ROLLBACK",
                                      "SAVEPOINT", "EXCEPTION", "CASE",  "WHEN",  "DECLARE", "BEGIN", "END",
                                      "MERGE",     "LOCK",      "SET",   "PRAGMA"};
    return words.contains(w, Qt::CaseInsensitive);
}

BlockStep classify(const Statement &s)
{
    const QString all = s.all();
    const size_t n = s.toks.size();
    // Only COMMIT or COMMIT WORK counts as a commit.
    if (s.word(0, "COMMIT") && (n == 1 || (n == 2 && s.word(1, "WORK")))) return {BlockStep::Commit, all, {}, {}};
    if (s.toks[0].kind == TokenKind::Param && s.symbol(1, ":=") && n > 2)
        return {BlockStep::Assign, all, QStringLiteral("SELECT ") + s.from(2), s.str(0).mid(1)};
    if (s.word(0, "INSERT") || s.word(0, "UPDATE") || s.word(0, "DELETE")) return {BlockStep::Statement, all, all, {}};
    // A statement is refused when it starts with a non-word or with a control or transaction
    // keyword.
    if (s.toks[0].kind != TokenKind::Word || isRefusedWord(s.str(0))) refuse(all);
    // name[.name[.name]] [ ( arguments ) ]
    size_t i = 1;
    int parts = 1;
    // Accepts up to three dotted parts, such as "pkg.proc" or "schema.pkg.proc". A fourth part
    // ends the loop and is then refused, because the next token is not '('.
    while (s.symbol(i, ".") && i + 1 < n && s.toks[i + 1].kind == TokenKind::Word && parts < 3) {
        i += 2;
        ++parts;
    }
    const QString name = s.text.mid(s.toks[0].pos, s.toks[i - 1].pos + s.toks[i - 1].len - s.toks[0].pos);
    // A bare name such as "pkg.proc" becomes "CALL pkg.proc()".
    if (i == n) return {BlockStep::Call, all, QStringLiteral("CALL ") + name + QStringLiteral("()"), {}};
    if (!s.symbol(i, "(") || !s.symbol(n - 1, ")")) refuse(all);
    int depth = 0;
    // The parenthesis that closes the argument list must be the last token, so "p(1) (2)" is
    // refused.
    for (size_t k = i; k < n; ++k) {
        if (s.symbol(k, "("))
            ++depth;
        else if (s.symbol(k, ")") && --depth == 0 && k != n - 1)
            refuse(all);
    }
    return {BlockStep::Call, all, QStringLiteral("CALL ") + name + s.from(i), {}};
}

} // namespace

std::vector<BlockStep> Block::parse(const QString &text)
{
    std::vector<Token> toks;
    for (const Token &t : sql::tokenize(text))
        if (sql::significant(t)) toks.push_back(t);
    auto isWord = [&](size_t i, const char *w) {
        return i < toks.size() && toks[i].kind == TokenKind::Word &&
               QStringView(text).mid(toks[i].pos, toks[i].len).compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    auto isSemicolon = [&](size_t i) { return toks[i].kind == TokenKind::Symbol && text.at(toks[i].pos) == QLatin1Char(';'); };
    // The block must start with BEGIN.
    if (!isWord(0, "BEGIN")) refuse(text);

    std::vector<BlockStep> steps;
    size_t i = 1;
    bool ended = false;
    while (i < toks.size()) {
        // one statement: up to the next ';' outside parentheses
        Statement s{text, {}};
        int depth = 0;
        for (; i < toks.size(); ++i) {
            const Token &t = toks[i];
            if (t.kind == TokenKind::Symbol && text.at(t.pos) == QLatin1Char('(')) ++depth;
            if (t.kind == TokenKind::Symbol && text.at(t.pos) == QLatin1Char(')')) --depth;
            // Semicolons inside parentheses stay part of the current statement.
            if (depth == 0 && isSemicolon(i)) break;
            s.toks.push_back(t);
        }
        ++i; // the ';'
        // Empty statements, as in ";;", are skipped.
        if (s.toks.empty()) continue;
        // END or END followed by a label closes the block. Anything after it other than semicolons
        // is refused.
        if (s.word(0, "END") && (s.toks.size() == 1 || (s.toks.size() == 2 && s.toks[1].kind == TokenKind::Word))) {
            // the block's own END must be the last thing in the text
            for (size_t k = i; k < toks.size(); ++k)
                if (!isSemicolon(k)) refuse(text.mid(toks[k].pos));
            ended = true;
            break;
        }
        // A lone NULL statement does nothing and adds no step.
        if (s.word(0, "NULL") && s.toks.size() == 1) continue;
        steps.push_back(classify(s));
    }
    // A block without its END is refused.
    if (!ended) refuse(text);
    return steps;
}

long long Block::run(Database &db, const QString &text, BlockParams &params)
{
    // The whole block is parsed before any step runs, so a refused statement anywhere means none
    // of the block executes.
    const std::vector<BlockStep> steps = parse(text);
    long long rows = 0;
    for (const BlockStep &step : steps) {
        if (step.kind == BlockStep::Commit) {
            // A COMMIT in the block commits only when a transaction is open and
            // explicitTransaction() is false; otherwise it does nothing.
            if (!db.explicitTransaction() && db.inTransaction()) db.commit();
            continue;
        }
        const auto t = Dialect::translate(step.sql);
        std::vector<WireParam> wires;
        wires.reserve(size_t(t->params.size()));
        // One wire parameter is bound for each name in the translated parameter list, in that
        // list's order.
        for (const QString &name : t->params)
            wires.push_back(params.wire(name));
        const Result r = db.execute(t->sql.toUtf8(), wires);
        // An assignment takes column 0 of the result. Only DML steps set the returned row count,
        // and later assignments or calls leave it unchanged.
        if (step.kind == BlockStep::Assign)
            params.assign(step.target, r, 0);
        else if (step.kind == BlockStep::Statement)
            rows = r.rowsAffected();
    }
    return rows;
}

long long Block::run(Database &db, const QString &text, Params &params)
{
    struct Adapter : BlockParams {
        Params &p;
        explicit Adapter(Params &params) : p(params) {}
        WireParam wire(const QString &name) override { return p.wire({name}).front(); }
        void assign(const QString &name, const Result &r, int col) override
        {
            // An assignment whose result has no rows sets the parameter to Null.
            p.paramByName(name).setValue(r.rows() ? resultValue(r, 0, col) : rt::Value::null());
        }
    } adapter(params);
    return run(db, text, adapter);
}

} // namespace db
