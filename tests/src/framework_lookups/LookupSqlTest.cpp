// The search SQL of the lookups, without a database: wrapping, search lines, markers, title ordering.
#include "framework/U_PesquisaGlobal2.h"

#include <gtest/gtest.h>

using namespace pesquisa;

namespace {

// One case: the column name, operator, case mode and typed text, followed by the WHERE line and
// the bound value Predicado must produce from them.
struct CasoPredicado {
    const char *campo;
    Operador op;
    Caixa caixa;
    const char *texto;
    const char *linha;
    const char *valor;
};

class PredicadoTest : public ::testing::TestWithParam<CasoPredicado> {};

TEST_P(PredicadoTest, LineAndBoundValue)
{
    const CasoPredicado &c = GetParam();
    // Predicado returns the SQL line and the bound value separately. The line holds only the
    // :VALOR_PESQUISA placeholder, so each half is compared on its own.
    const Condicao r = Predicado(QString::fromUtf8(c.campo), c.op, c.caixa, QString::fromUtf8(c.texto));
    EXPECT_EQ(r.linha.toStdString(), c.linha);
    EXPECT_EQ(r.valor.toStdString(), c.valor);
}

// The cases show the typed text is trimmed (" banco " becomes "%BANCO%", " 12 " becomes "12").
// LIKE operators wrap the value with % on the side or sides they leave open, and the case mode
// applies Upper or Lower to both the text-cast column and the value. With Identico, the comparison
// operators use the column as it is, without a cast. A double quote in a column name is doubled,
// and empty text gives "%%".
INSTANTIATE_TEST_SUITE_P(
    Casos, PredicadoTest,
    ::testing::Values(
        CasoPredicado{"Descrição", Operador::Contendo, Caixa::Maiusculas, "  banco ",
                      "WHERE Upper(CAST(\"Descrição\" AS text)) LIKE :VALOR_PESQUISA", "%BANCO%"},
        CasoPredicado{"NOME", Operador::Iniciado, Caixa::Minusculas, "ACME", "WHERE Lower(CAST(\"NOME\" AS text)) LIKE :VALOR_PESQUISA", "acme%"},
        CasoPredicado{"NOME", Operador::Finalizado, Caixa::Identico, "Ltda", "WHERE CAST(\"NOME\" AS text) LIKE :VALOR_PESQUISA", "%Ltda"},
        // the typed text never reaches the SQL; wildcards and quotes are searched literally
        CasoPredicado{"NOME", Operador::Contendo, Caixa::Identico, "50%_a\\b'; drop table x; --",
                      "WHERE CAST(\"NOME\" AS text) LIKE :VALOR_PESQUISA", "%50\\%\\_a\\\\b'; drop table x; --%"},
        CasoPredicado{"CODIGO", Operador::Igual, Caixa::Identico, " 12 ", "WHERE \"CODIGO\" = :VALOR_PESQUISA", "12"},
        CasoPredicado{"CODIGO", Operador::MaiorIgual, Caixa::Maiusculas, "7", "WHERE Upper(CAST(\"CODIGO\" AS text)) >= :VALOR_PESQUISA", "7"},
        CasoPredicado{"CODIGO", Operador::Diferente, Caixa::Identico, "7", "WHERE \"CODIGO\" <> :VALOR_PESQUISA", "7"},
        CasoPredicado{"A\"B", Operador::Menor, Caixa::Identico, "x", "WHERE \"A\"\"B\" < :VALOR_PESQUISA", "x"},
        CasoPredicado{"NOME", Operador::Contendo, Caixa::Maiusculas, "", "WHERE Upper(CAST(\"NOME\" AS text)) LIKE :VALOR_PESQUISA", "%%"}));

// Both generations offer the same nine operators. Only the order of the first three LIKE operators
// differs.
TEST(LookupSql, OperatorListsOfBothGenerations)
{
    EXPECT_EQ(OperadoresGeracao2().join(QLatin1Char(',')).toStdString(), "Contendo,Iniciado,Finalizado,=,<,<=,>,>=,<>");
    EXPECT_EQ(OperadoresGeracao5().join(QLatin1Char(',')).toStdString(), "Iniciado,Finalizado,Contendo,=,<,<=,>,>=,<>");
}

// MontaSQL wraps the query under the alias PESQUISA and adds the WHERE and ORDER BY marker
// comments. When column names are given, they are quoted after the alias. The order column is
// trimmed, quoted and placed on a line after the markers.
TEST(LookupSql, WrapsWithAliasAndMarkers)
{
    EXPECT_EQ(MontaSQL(QStringLiteral("select 1 x from dual")).text().toStdString(),
              "SELECT * FROM (\nselect 1 x from dual\n) PESQUISA\n/* Clausula WHERE */\n/* Clausula ORDER BY */\n");
    EXPECT_EQ(MontaSQL(QStringLiteral("s"), {QStringLiteral("CODIGO"), QStringLiteral("Descrição")}, QStringLiteral(" NOME ")).text().toStdString(),
              "SELECT * FROM (\ns\n) PESQUISA (\"CODIGO\", \"Descrição\")\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"NOME\"\n");
}

// The markers let a second ColocaCondicao replace the first WHERE line instead of adding to it.
// ColocaOrdem likewise replaces the ORDER BY line, and NomeiaColunas rewrites the alias line
// whenever it is called. That leaves seven lines: select, query, alias, WHERE marker, WHERE b,
// ORDER BY marker, ORDER BY. So index 6 is the order line.
TEST(LookupSql, SecondSearchReplacesTheFirstAndKeepsTheOrder)
{
    rt::StringList sql = MontaSQL(QStringLiteral("s"));
    ColocaOrdem(sql, QStringLiteral("NOME"));
    ColocaCondicao(sql, QStringLiteral("WHERE a"));
    ColocaCondicao(sql, QStringLiteral("WHERE b"));
    NomeiaColunas(sql, {QStringLiteral("A")});
    EXPECT_EQ(sql.text().toStdString(),
              "SELECT * FROM (\ns\n) PESQUISA (\"A\")\n/* Clausula WHERE */\nWHERE b\n/* Clausula ORDER BY */\nORDER BY \"NOME\"\n");
    ColocaOrdem(sql, QStringLiteral("A"));
    EXPECT_EQ(sql.count(), 7);
    EXPECT_EQ(sql[6].toStdString(), "ORDER BY \"A\"");
}

TEST(LookupSql, TitleOrderingTogglesAndKeepsTheFirstCondition)
{
    // The query arrives with line breaks. OrdenaSQL joins its lines with single spaces and keeps
    // the where clause ahead of the appended order by.
    QString sql = QStringLiteral("select a, b from t\nwhere a > 1\n");
    const char *esperados[] = {"select a, b from t where a > 1 order by 2 ASC /* ORDER ASC */",
                               "select a, b from t where a > 1 order by 2 DESC /* ORDER DESC */",
                               "select a, b from t where a > 1 order by 2 ASC /* ORDER ASC */"};
    // Each pass feeds the previous result back with an extra trailing newline. The same column
    // flips ASC to DESC and back, and the newline never piles up in the output.
    for (const char *e : esperados) {
        sql = OrdenaSQL(sql + QLatin1Char('\n'), QStringLiteral("2"));
        EXPECT_EQ(sql.toStdString(), e);
    }
    // another column starts ascending
    EXPECT_EQ(OrdenaSQL(sql, QStringLiteral("1")).toStdString(), "select a, b from t where a > 1 order by 1 ASC /* ORDER ASC */");
    // without a condition
    EXPECT_EQ(OrdenaSQL(QStringLiteral("select * from t\n"), QStringLiteral("1")).toStdString(),
              "select * from t order by 1 ASC /* ORDER ASC */");
    // a "where" inside a sub-select before the main one is taken as the condition
    EXPECT_EQ(OrdenaSQL(QStringLiteral("select (select 1 from u where u.k = t.k) x from t where t.a = 1\n"), QStringLiteral("1"))
                  .toStdString(),
              "select (select 1 from u where u.k = t.k) x from t where t.a = 1 order by 1 ASC /* ORDER ASC */");
}

} // namespace
