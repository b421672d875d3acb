// The dialect: every rewrite rule, and the places where nothing may be rewritten.
#include "db/Dialect.h"

#include <gtest/gtest.h>

using db::Dialect;

namespace {

// name labels the generated test. params lists distinct parameter names in order of first
// appearance, each kept in the spelling first seen.
struct Case {
    const char *name;
    const char *oracle;
    const char *postgres;
    QStringList params;
};

// Examples from the table: ":A" and ":a" share $1 because names match without case, and params
// keeps the first spelling "A". Colons inside strings, quoted names, comments, dollar quotes,
// escape strings, "::" and ":=" never start a parameter. A called three-part name becomes
// schema."package$member"() in lower case, while schema.table.column is left alone. Sequence
// NEXTVAL and CURRVAL become nextval('...') and currval('...') with the name in lower case.
const Case cases[] = {
    // parameters
    {"named parameters, repeated names share one",
     "SELECT * FROM t WHERE a = :A AND b = :b AND c = :a",
     "SELECT * FROM t WHERE a = $1 AND b = $2 AND c = $1",
     {"A", "b"}},
    {"cast is not a parameter", "SELECT x::numeric FROM t WHERE y = :y", "SELECT x::numeric FROM t WHERE y = $1", {"y"}},
    {"doubled colons of an inactive block stay",
     "AND N.SEQ = DECODE(::CHAVE,0,N.SEQ,::CHAVE) AND Z = :Z",
     "AND N.SEQ = DECODE(::CHAVE,0,N.SEQ,::CHAVE) AND Z = $1",
     {"Z"}},
    {"assignment is not a parameter", "BEGIN :x := f(:y); END;", "BEGIN $1 := f($2); END;", {"x", "y"}},
    {"colons in strings and quoted names",
     "SELECT ':x', 'O''Brien :z', \"a:b\" FROM t WHERE d = :d",
     "SELECT ':x', 'O''Brien :z', \"a:b\" FROM t WHERE d = $1",
     {"d"}},
    {"colons in comments", "SELECT a -- :c\nFROM t /* :e */ WHERE d = :d", "SELECT a -- :c\nFROM t /* :e */ WHERE d = $1", {"d"}},
    {"nested comments end where PostgreSQL ends them",
     "SELECT 1 /* a /* :b */ :c */, :d",
     "SELECT 1 /* a /* :b */ :c */, $1",
     {"d"}},
    {"escape strings", "SELECT E'it\\'s :x', :y", "SELECT E'it\\'s :x', $1", {"y"}},
    {"dollar quotes", "SELECT $q$ :x $q$, $$ :w $$, :y", "SELECT $q$ :x $q$, $$ :w $$, $1", {"y"}},
    {"parameter names with digits and underscores",
     "VALUES (:p_valorImposto, :OLD_CODIGO1)",
     "VALUES ($1, $2)",
     {"p_valorImposto", "OLD_CODIGO1"}},
    // package members
    {"package function without parentheses",
     "select MORVO.PKG_MORVO.Get_Empresa EMPRESA from dual",
     "select morvo.\"pkg_morvo$get_empresa\"() EMPRESA from dual",
     {}},
    {"package function in a condition",
     "WHERE CODIGO_EMPRESA = MORVO.PKG_MORVO.GET_EMPRESA AND X = 1",
     "WHERE CODIGO_EMPRESA = morvo.\"pkg_morvo$get_empresa\"() AND X = 1",
     {}},
    {"package function with arguments",
     "SELECT NVL(morvo_fin.pkg_titulo_pagar.liberacaoVencimentoPagar(:e, :f), 1) FROM DUAL",
     "SELECT NVL(morvo_fin.\"pkg_titulo_pagar$liberacaovencimentopagar\"($1, $2), 1) FROM DUAL",
     {"e", "f"}},
    {"any three-part name that is called",
     "SELECT morvo.util.soma(1, 2) FROM dual",
     "SELECT morvo.\"util$soma\"(1, 2) FROM dual",
     {}},
    {"schema.table.column is left alone",
     "SELECT MORVO_FIS.FILIAL.CODIGO_EMPRESA_FILIAL FROM MORVO_FIS.FILIAL",
     "SELECT MORVO_FIS.FILIAL.CODIGO_EMPRESA_FILIAL FROM MORVO_FIS.FILIAL",
     {}},
    {"package name in a string stays",
     "SELECT 'MORVO.PKG_MORVO.GET_EMPRESA' FROM dual",
     "SELECT 'MORVO.PKG_MORVO.GET_EMPRESA' FROM dual",
     {}},
    // sequences
    {"schema sequence",
     "SELECT MORVO_MAT.SQ_NOTA_ENTRADA.NEXTVAL SEQUENCIAL FROM DUAL",
     "SELECT nextval('morvo_mat.sq_nota_entrada') SEQUENCIAL FROM DUAL",
     {}},
    {"bare sequence, current value", "SELECT sq_x.currval FROM dual", "SELECT currval('sq_x') FROM dual", {}},
    // pseudo-columns
    {"SYSDATE", "SELECT SYSDATE \"Data\" FROM DUAL", "SELECT sysdate() \"Data\" FROM DUAL", {}},
    {"USER and sysdate in values", "values (USER, sysdate, :form)", "values (\"user\"(), sysdate(), $1)", {"form"}},
    {"USER inside a call", " where username = TRIM(User) ", " where username = TRIM(\"user\"()) ", {}},
    {"UID", "select uid \"CODIGO_USER\" from dual", "select uid() \"CODIGO_USER\" from dual", {}},
    {"qualified or longer names are not pseudo-columns",
     "SELECT t.user, t.sysdate, user_name, sysdate_x, \"USER\" FROM t",
     "SELECT t.user, t.sysdate, user_name, sysdate_x, \"USER\" FROM t",
     {}},
    {"CREATE USER names a role", "CREATE USER fulano", "CREATE USER fulano", {}},
    {"pseudo-column in a string stays", "SELECT 'SYSDATE USER' FROM dual", "SELECT 'SYSDATE USER' FROM dual", {}},
    // DELETE without FROM
    {"DELETE without FROM",
     "delete morvo.morvo_session where name like '*SESSAO*%'",
     "delete FROM morvo.morvo_session where name like '*SESSAO*%'",
     {}},
    {"DELETE without FROM, with a parameter",
     "DELETE MORVO.CLAUSULA_IN WHERE CHAVE = :Chave",
     "DELETE FROM MORVO.CLAUSULA_IN WHERE CHAVE = $1",
     {"Chave"}},
    {"DELETE FROM stays", "DELETE FROM t WHERE a = 1", "DELETE FROM t WHERE a = 1", {}},
    {"DELETE in a block",
     "BEGIN x; DELETE MORVO_FIS.INCONSISTENCIA;END;",
     "BEGIN x; DELETE FROM MORVO_FIS.INCONSISTENCIA;END;",
     {}},
    {"ON DELETE is not a statement", "REFERENCES t ON DELETE CASCADE", "REFERENCES t ON DELETE CASCADE", {}},
    // numbers and other text pass through
    {"numbers", "SELECT 1.5e3, .5, 1/24.0, :p FROM dual", "SELECT 1.5e3, .5, 1/24.0, $1 FROM dual", {"p"}},
    {"concatenation", "SELECT 'a' || :b || c FROM t", "SELECT 'a' || $1 || c FROM t", {"b"}},
    {"unterminated string is kept", "SELECT 'abc :x", "SELECT 'abc :x", {}},
};

class DialectRules : public ::testing::TestWithParam<Case> {};

// The comparison is exact for both the SQL text and the name list, so a change in first-appearance
// order changes the $n numbering and fails.
TEST_P(DialectRules, Translates)
{
    const Case &c = GetParam();
    const auto t = Dialect::translate(QString::fromUtf8(c.oracle));
    EXPECT_EQ(t->sql.toStdString(), std::string(c.postgres));
    EXPECT_EQ(t->params, c.params);
}

// gtest accepts only letters, digits and '_' in generated test names, so every other character
// becomes '_'. For example, "cast is not a parameter" becomes "cast_is_not_a_parameter". The
// unsigned char cast keeps isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Table, DialectRules, ::testing::ValuesIn(cases), [](const auto &info) {
    std::string n = info.param.name;
    for (char &ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// The same text returns the same shared object and adds no cache entry. The size is read after the
// first call, so it does not matter whether the text was already cached.
TEST(Dialect, CachesPerText)
{
    const QString text = QStringLiteral("SELECT :cache_probe FROM dual");
    const auto first = Dialect::translate(text);
    const int size = Dialect::cacheSize();
    const auto second = Dialect::translate(text);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(Dialect::cacheSize(), size);
}

// isEmptyStatement is true when only whitespace, comments and semicolons remain. isBlock looks for
// BEGIN or DECLARE as the first word after comments, and a 'BEGIN' inside a string does not count.
TEST(Dialect, EmptyStatementsAndBlocks)
{
    struct C {
        const char *text;
        bool empty;
        bool block;
    };
    const C cs[] = {
        {"", true, false},
        {"  \n ", true, false},
        {"/* UPDATE t SET a = :a */", true, false},
        {"-- nada\n;", true, false},
        {"UPDATE t SET a = 1", false, false},
        {"BEGIN morvo.pkg_morvo.set_empresa(:e); END;", false, true},
        {"/* x */ declare v number; begin null; end;", false, true},
        {"SELECT 'BEGIN' FROM dual", false, false},
    };
    for (const C &c : cs) {
        EXPECT_EQ(Dialect::isEmptyStatement(QString::fromUtf8(c.text)), c.empty) << c.text;
        EXPECT_EQ(Dialect::isBlock(QString::fromUtf8(c.text)), c.block) << c.text;
    }
}

} // namespace
