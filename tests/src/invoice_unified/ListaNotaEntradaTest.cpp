// The unified list's invoice query over the demo invoices: period, state and company filters.
#include "BaseDados.h"
#include "invoice/unified/U_Nota_Entrada_Novo_SQL.h"

#include "core/DateTime.h"
#include "db/Database.h"
#include "db/Field.h"
#include "db/Query.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace testsupport;

namespace {

// Fixture whose two helpers count the same invoices two ways. `linhas` runs the list's own query
// through `DefineParametrosNotaEntrada`, and `direto` counts the table with hand-written SQL. Each
// test compares the two counts.
class ListaNotaEntrada : public BaseDadosTest {
  protected:
    // Rows of the list for the filter, and the same count straight from the table.
    static int linhas(const rt::Value &empresa, const TFiltroSituacao &f, int dias)
    {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        const rt::DateTime hoje = rt::DateTime::today();
        // The period runs from `dias` days before today through today. With `dias` = 60 it starts
        // at today's day number minus 60, which is the same bound as `trunc(LOCALTIMESTAMP(0)) -
        // 60` in the expected condition.
        DefineParametrosNotaEntrada(q, empresa, f, rt::DateTime(hoje.days() - dias), hoje);
        q.open();
        // The count is read after `open`, so it reflects the rows the list's SQL returns for these
        // parameters.
        return q.recordCount();
    }
    static int direto(const QString &condicao)
    {
        // `condicao` is appended after the trailing "AND ", so it must be a whole predicate. The
        // NOT EXISTS leaves out invoices with a customer-return row, matching what the list hides.
        return scalar(conn(), QStringLiteral("SELECT count(*) FROM morvo_mat.nota_entrada n WHERE NOT EXISTS (SELECT 1 FROM "
                                             "morvo_ven.devolucao_cliente d WHERE d.sequencial_nota_entrada = "
                                             "n.sequencial_nota_entrada) AND ") +
                                  condicao)
            .toInt();
    }
};

TEST_F(ListaNotaEntrada, PeriodoSituacaoEmpresa)
{
    // The trailing space is needed because each case concatenates "AND ..." directly onto this
    // text.
    const QString ultimos60 = QStringLiteral("n.data_entrada >= trunc(LOCALTIMESTAMP(0)) - 60 ");
    struct Caso {
        const char *nome;
        rt::Value empresa;
        std::function<void(TFiltroSituacao &)> filtro;
        int dias;
        QString condicao;
    };
    // With company 0 the expected SQL has no company filter. A default filter matches states A, D,
    // V, O and L. The sixth flag alone selects closed invoices, meaning 'F' or a divergence
    // write-off. The seventh and eighth flags select 'C' and 'R'.
    const std::vector<Caso> casos = {
        {"abertura: empresa 1, 60 dias, situações padrão", 1, [](auto &) {}, 60,
         ultimos60 + "AND codigo_empresa = 1 AND situacao IN ('A','D','V','O','L')"},
        {"todas as empresas", 0, [](auto &) {}, 60, ultimos60 + "AND situacao IN ('A','D','V','O','L')"},
        {"só fechadas", 1, [](auto &f) { f = TFiltroSituacao{false, false, false, false, false, true, false, false}; }, 60,
         ultimos60 + "AND codigo_empresa = 1 AND (situacao = 'F' OR data_baixa_divergencia IS NOT NULL)"},
        {"canceladas e denegadas", 0, [](auto &f) { f = TFiltroSituacao{false, false, false, false, false, false, true, true}; },
         60, ultimos60 + "AND situacao IN ('C','R')"},
        {"últimos 10 dias", 1, [](auto &) {}, 10,
         "n.data_entrada >= trunc(LOCALTIMESTAMP(0)) - 10 AND codigo_empresa = 1 AND situacao IN ('A','D','V','O','L')"},
    };
    for (const Caso &c : casos) {
        // The filter starts with its default selection, and only the cases that need other boxes
        // overwrite it in their lambda.
        TFiltroSituacao f;
        c.filtro(f);
        const int esperado = direto(c.condicao);
        // Requiring a positive count keeps the equality below from passing as 0 == 0 when the demo
        // data has no such rows.
        EXPECT_GT(esperado, 0) << c.nome;
        EXPECT_EQ(linhas(c.empresa, f, c.dias), esperado) << c.nome;
    }
}

TEST_F(ListaNotaEntrada, ColunasDaListaEExclusoes)
{
    // a write-off of divergences shows FECHADA and is listed with the closed box
    execOk(conn(),
           "UPDATE morvo_mat.nota_entrada SET data_baixa_divergencia = LOCALTIMESTAMP(0) WHERE sequencial_nota_entrada = 700005");
    // an invoice returned by a customer never appears
    execOk(conn(), "INSERT INTO morvo_ven.devolucao_cliente (sequencial_nota_entrada) VALUES (700001)");
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // Only the closed box is set, yet 700005 keeps SITUACAO 'D'. It is listed only because of the
    // write-off date set above.
    TFiltroSituacao f{false, false, false, false, false, true, false, false};
    DefineParametrosNotaEntrada(q, 0, f, rt::DateTime(rt::DateTime::today().days() - 60), rt::DateTime::today());
    q.open();
    bool achou5 = false;
    for (q.first(); !q.eof(); q.next()) {
        // Invoice 700001 now has a return row, so no listed row may carry its key.
        EXPECT_NE(q.fieldByName("SEQUENCIAL_NOTA_ENTRADA")->asFloat(), 700001.0);
        if (q.fieldByName("SEQUENCIAL_NOTA_ENTRADA")->asFloat() == 700005) {
            achou5 = true;
            EXPECT_EQ(q.fieldByName("DESCRICAO_SITUACAO")->asString().toStdString(), "FECHADA");
            EXPECT_EQ(q.fieldByName("SITUACAO")->asString().toStdString(), "D");
        }
        // The partner name and the document model come from outside the invoice table and are
        // checked as non-empty on every row.
        EXPECT_FALSE(q.fieldByName("NOME_CLIENTE_FORNECEDOR")->asString().isEmpty());
        EXPECT_FALSE(q.fieldByName("CODIGO_MODELO_DOCUMENTO")->asString().isEmpty());
    }
    // This guards against the loop passing simply because 700005 was never listed.
    EXPECT_TRUE(achou5);

    // one invoice by its key, whatever its date
    DefineParametrosNotaEntrada(q, 0, TFiltroSituacao{true, true, true, true, true, true, true, true}, rt::DateTime::today(),
                                rt::DateTime::today(), 700030);
    // The period here is a single day and every state box is set. Getting exactly one row shows
    // that the key passed as the last argument selects the invoice regardless of its date.
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("NOTA_ENTRADA")->asFloat(), 1030);
}

TEST(DescricaoSituacao, PorCodigo)
{
    // Both 'F' and 'X' read FECHADA, and each of the other listed codes has its own text.
    const std::pair<const char *, const char *> casos[] = {{"A", "ABERTA"},       {"C", "CANCELADA"},    {"R", "DENEGADA"},
                                                           {"D", "DIVERGÊNCIAS"}, {"V", "ADVERTÊNCIAS"}, {"O", "AG. ANÁLISE"},
                                                           {"L", "ANALISADO"},    {"F", "FECHADA"},      {"X", "FECHADA"}};
    for (const auto &[codigo, texto] : casos)
        EXPECT_EQ(DescricaoSituacaoNota(codigo, false).toStdString(), texto) << codigo;
    // A true second argument turns an open 'A' into FECHADA, the same text the list gave the
    // written-off invoice above.
    EXPECT_EQ(DescricaoSituacaoNota("A", true).toStdString(), "FECHADA");
}

} // namespace
