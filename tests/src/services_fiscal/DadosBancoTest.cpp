// The fiscal and financial routines reading PostgreSQL through the module's connection.
#include "DbFixture.h"
#include "ItemTributado.h"
#include "services/U_MORVO_Financeiro.h"
#include "services/U_MORVO_Fiscal.h"

#include "core/Exception.h"
#include "db/Database.h"
#include "ui/Application.h"

#include <gtest/gtest.h>
#include <memory>

using namespace testsupport;

namespace {

// Turns a QString into std::string, so that EXPECT_EQ compares and prints both sides as plain text
// when a check fails.
std::string s(const QString &q) { return q.toStdString(); }

// Suite fixture: one db::Database is built for all tests of the suite on top of the fixture
// connection, while each test runs the UI in scripted mode and reads back the message boxes raised
// by the routines under test through avisos().
class DadosBanco : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        // The base setup has to run first, since conn() must be available before the database
        // attaches to it and before the configuration row is written.
        DbTest::SetUpTestSuite();
        s_banco = std::make_unique<db::Database>();
        s_banco->setDatabaseName(QStringLiteral("Data_Base"));
        // The routines and the test's own execOk calls then work on the same data, so rows a test
        // inserts are seen by the calls that follow.
        s_banco->attach(conn());
        // the one configuration row of this suite, in place of the demo one
        execOk(conn(), "DELETE FROM morvo.config_morvo");
        // Country 55 and currency code 1 are the baseline: CountryAndCurrency changes the country
        // and puts 55 back, and an invoice whose codigo_indice is 1 counts as national currency.
        execOk(conn(), "INSERT INTO morvo.config_morvo (codigo_pais_empresa, moeda_nacional) VALUES (55, 1)");
    }
    static void TearDownTestSuite()
    {
        // Teardown runs in the reverse order of setup: the shared database is released before the
        // base suite teardown.
        s_banco.reset();
        DbTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        // Scripted mode with automatic acknowledgement lets boxes return without anyone clicking,
        // and the handler turns any dialog the script did not plan for into a failure that shows
        // its text.
        ui::App().SetScripted(true);
        ui::App().ResetScript();
        ui::App().SetAutoAcknowledge(true);
        ui::App().SetUnexpectedHandler([](const QString &texto) { ADD_FAILURE() << "unexpected dialog: " << s(texto); });
    }
    // Clearing the script after each test keeps one test's recorded boxes out of the next test's
    // avisos().
    void TearDown() override { ui::App().ResetScript(); }
    // The boxes shown so far, as "caption | text".
    static QStringList avisos()
    {
        QStringList r;
        // Caption and text are joined with " | ", so a test can match the whole box or, with
        // endsWith, just its text.
        for (const ui::DialogRecord &d : ui::App().Dialogs()) r << d.caption + " | " + d.text;
        return r;
    }

    // Computes an item as the item editor does and writes it, as its post would.
    static TCalculoICMSItemEntrada gravaItem(int nota, int item, double valor, double total, double descontos)
    {
        // Arguments follow itemTributado(invoice, item, value, invoice total, discounts, expenses,
        // rate): no expenses and rate 12. The computation reads the shares of the invoice's other
        // stored items, which is why rows written by earlier calls change the result.
        TCalculoICMSItemEntrada i = itemTributado(nota, item, valor, total, descontos, 0, 12);
        CalculaICMSItemEntrada(i);
        // On a repeated item key only desconto_nota is replaced, so posting item 103 twice
        // refreshes its share without a duplicate-key error; discount and expenses are taken from
        // the computed item, not from the arguments.
        execOk(conn(), QStringLiteral("INSERT INTO morvo_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,"
                                      " valor_total, desconto_nota, despesas_acessorias) VALUES (%1, %2, %3, %4, %5)"
                                      " ON CONFLICT (sequencial_item_entrada) DO UPDATE SET desconto_nota = EXCLUDED.desconto_nota")
                           .arg(item).arg(nota).arg(valor).arg(i.DescontoNota).arg(i.DespesasAcessorias));
        // Returned so the test can check the share that was also stored.
        return i;
    }

    // Shared by every test of the suite; created in SetUpTestSuite and released in
    // TearDownTestSuite.
    static std::unique_ptr<db::Database> s_banco;
};
std::unique_ptr<db::Database> DadosBanco::s_banco;

} // namespace

TEST_F(DadosBanco, ApportionmentOverStoredItems)
{
    // Invoice 10 has products 100 and discount 10, so each share is value / 100 × 10: 33.33 gives
    // 3.333, rounded to 3.33.
    execOk(conn(), "INSERT INTO morvo_mat.nota_entrada (sequencial_nota_entrada, total_produtos, valor_servico, descontos)"
                   " VALUES (10, 100, 0, 10)");
    EXPECT_DOUBLE_EQ(gravaItem(10, 101, 33.33, 100, 10).DescontoNota, 3.33);
    EXPECT_DOUBLE_EQ(gravaItem(10, 102, 33.33, 100, 10).DescontoNota, 3.33);
    // The third share computes to 3.334 → 3.33, but items 101 and 102 already hold 6.66 and this
    // item is the largest, so it takes the remaining cent: 10 − 6.66 = 3.34.
    EXPECT_DOUBLE_EQ(gravaItem(10, 103, 33.34, 100, 10).DescontoNota, 3.34);
    // The stored shares add up to the invoice discount exactly; the sum comes back as text with
    // two decimals.
    EXPECT_EQ(s(scalar(conn(), "SELECT sum(desconto_nota) FROM morvo_mat.item_entrada WHERE sequencial_nota_entrada = 10")),
              "10.00");
    // items of another invoice do not count
    execOk(conn(), "INSERT INTO morvo_mat.item_entrada VALUES (901, 11, 50, 0.5, 0.5)");
    // Had the other invoice's row counted, its 0.5 would have shifted the remainder; the share
    // stays 10 − 6.66 = 3.34.
    EXPECT_DOUBLE_EQ(gravaItem(10, 103, 33.34, 100, 10).DescontoNota, 3.34);
}

TEST_F(DadosBanco, CountryAndCurrency)
{
    // The source is taken once and queried after each UPDATE; the calculation below sees 5860
    // after 1058 had already been read, so the country is read anew on each use.
    const TFonteDadosFiscais &fonte = FonteDadosFiscais();
    execOk(conn(), "UPDATE morvo.config_morvo SET codigo_pais_empresa = 1058");
    EXPECT_EQ(fonte.CodigoPaisEmpresa(), 1058);
    // Against moeda_nacional 1: index 1 is national; index 2, a Null index and the missing invoice
    // 999 all answer false.
    execOk(conn(), "INSERT INTO morvo_mat.nota_entrada (sequencial_nota_entrada, codigo_indice) VALUES (20, 1), (21, 2), (22, NULL)");
    EXPECT_TRUE(fonte.NotaEmMoedaNacional(20));
    EXPECT_FALSE(fonte.NotaEmMoedaNacional(21));
    EXPECT_FALSE(fonte.NotaEmMoedaNacional(22));
    EXPECT_FALSE(fonte.NotaEmMoedaNacional(999));

    // With country 5860 the tax is treated as included in the price: base 1100 / (1 + 10 %) = 1000
    // and ICMS 100; invoice 20 is in national currency, so the base is rounded to units.
    execOk(conn(), "UPDATE morvo.config_morvo SET codigo_pais_empresa = 5860");
    TCalculoICMSItemEntrada i;
    i.ChaveNota = 20;
    i.ValorMercadoria = 1100;
    i.TotalNota = 1100;
    i.BaseICMS = 1100;
    i.AliquotaICMS = 10;
    i.CodigoTipoTributacao = 1;
    i.CalculaValor = 1;
    CalculaICMSItemEntrada(i);
    // Put back right after the call, before the expectations, so the remaining tests find country
    // 55.
    execOk(conn(), "UPDATE morvo.config_morvo SET codigo_pais_empresa = 55");
    EXPECT_DOUBLE_EQ(i.ValorICMS, 100);
    EXPECT_DOUBLE_EQ(i.BaseICMS, 1000);
}

TEST_F(DadosBanco, DeferralFlagAndDiefOperation)
{
    // Each row pairs a tax situation code with its deferral flag.
    execOk(conn(), "INSERT INTO morvo_fis.situacao_tributaria VALUES ('051', 1), ('000', 0)");
    // Passing -1 leaves the decision to the stored flag; a code with no row, like 777, answers 0.
    EXPECT_EQ(FlagDiferimentoICMS("051", -1), 1);
    EXPECT_EQ(FlagDiferimentoICMS("000", -1), 0);
    EXPECT_EQ(FlagDiferimentoICMS("777", -1), 0);

    // Each row holds a nature code, its operation type, the operation for taxed items and the one
    // for items without tax.
    execOk(conn(), "INSERT INTO morvo_mat.natureza_operacao VALUES (1102, 'DE', '10', '11'), (5102, 'SA', '20', '21')");
    struct Case { const char *lista; double imposto, natureza; const char *esperado; bool nulo; };
    // A case passes a quoted type list, a tax value and a nature code; the result is Null when the
    // nature is missing or its type is not in the list, else the taxed or untaxed operation
    // depending on whether the tax is zero.
    const Case cases[] = {
        {"'DE','FE'", 0, 1102, "11", false},  // no tax: the operation without tax
        {"'DE','FE'", 18.5, 1102, "10", false},
        {"'DE','FE'", 0, 5102, "", true},     // an exit nature is not in the list
        {"'SA'", 1, 5102, "20", false},
        {"'DE'", 0, 9999, "", true},
    };
    for (const Case &c : cases) {
        // Seeded with a non-Null text so that a Null result shows the routine wrote it.
        rt::Value resultado = QStringLiteral("antes");
        BuscaOperacaoStDief(c.lista, resultado, c.imposto, c.natureza);
        EXPECT_EQ(resultado.isNull(), c.nulo) << c.lista << " " << c.natureza;
        if (!c.nulo) EXPECT_EQ(s(resultado.toString()), c.esperado) << c.lista << " " << c.natureza;
    }
    rt::Value resultado;
    // A list that tries to close the parenthesis and add a condition raises rt::Exception instead
    // of returning an operation.
    EXPECT_THROW(BuscaOperacaoStDief("'DE') OR (1=1", resultado, 0, 5102), rt::Exception);
}

TEST_F(DadosBanco, BoletoHomologado)
{
    // The row approves account 77 for collection kind 3, as the three calls show.
    execOk(conn(), "INSERT INTO morvo_fin.homologacao_boleto VALUES (3, 77, '1', 1, 'ABCD')");
    EXPECT_TRUE(BoletoHomologado("Conta 77", true, 77, 3));
    EXPECT_TRUE(avisos().isEmpty());
    // Account 78 is not approved; with the warn flag false the answer is false and no box appears.
    EXPECT_FALSE(BoletoHomologado("Conta 78", false, 78, 3));
    EXPECT_TRUE(avisos().isEmpty()) << "no box when not asked to warn";
    // Kind 12 is not approved for account 77; the box names the account text as given and writes
    // the kind zero-padded to five digits, 00012.
    EXPECT_FALSE(BoletoHomologado("Banco X - 1234-5", true, 77, 12));
    ASSERT_EQ(avisos().size(), 1);
    EXPECT_EQ(s(avisos()[0]), ".:: Advertência ::. | ATENÇÃO: Não está homologada a impressão de boleto para a conta "
                            "Banco X - 1234-5, espécie de cobrança 00012  e não será possível a emissão do boleto, por "
                            "favor, contacte o administrador do sistema!");
}

TEST_F(DadosBanco, PermiteFaturarCTe)
{
    // Only the end of the box is compared, since avisos() puts the caption in front of the text.
    const QString aviso = QStringLiteral("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba "
                                         "\"Permissões\" sub-aba \"CTe\". Por Favor Verifique!");
    // the session user has no employee row
    EXPECT_THROW(PermiteFaturarCTe(), rt::Abort);
    ASSERT_EQ(avisos().size(), 1);
    EXPECT_TRUE(avisos()[0].endsWith(aviso)) << s(avisos()[0]);

    struct Case { const char *valor; bool permite; };
    // The row keyed 'MORVO' decides: Null or 1 allows, 0 refuses, and the 1 on the 'OUTRO' row
    // does not help.
    for (const Case &c : {Case{"NULL", true}, Case{"1", true}, Case{"0", false}}) {
        // Emptied each round so the session user's row is replaced, not duplicated.
        execOk(conn(), "DELETE FROM morvo_rh.funcionario");
        execOk(conn(), QStringLiteral("INSERT INTO morvo_rh.funcionario VALUES ('MORVO', %1), ('OUTRO', 1)").arg(c.valor));
        // Each case starts with no recorded boxes and automatic acknowledgement set again, so the
        // counts below are per case.
        ui::App().ResetScript();
        ui::App().SetAutoAcknowledge(true);
        if (c.permite) {
            EXPECT_NO_THROW(PermiteFaturarCTe()) << c.valor;
            EXPECT_TRUE(avisos().isEmpty()) << c.valor;
        } else {
            // A refusal shows one box and then aborts with rt::Abort.
            EXPECT_THROW(PermiteFaturarCTe(), rt::Abort) << c.valor;
            EXPECT_EQ(avisos().size(), 1) << c.valor;
        }
    }
}

TEST_F(DadosBanco, LiberaVencimentoPagar)
{
    // For these arguments the routine returns 1.
    EXPECT_EQ(LiberaVencimentoPagar("NF 123/1", "FULANO", rt::DateTime::encodeDate(2024, 5, 10), 4567, 1), 1);
}

TEST_F(DadosBanco, DatabaseErrorsRiseToTheCaller)
{
    // With the table renamed the query fails, and the failure reaches the caller as
    // rt::DatabaseError instead of the 0 given for an unknown code.
    execOk(conn(), "ALTER TABLE morvo_fis.situacao_tributaria RENAME TO situacao_tributaria_fora");
    EXPECT_THROW(FlagDiferimentoICMS("051", -1), rt::DatabaseError);
    // The table is restored before the next call.
    execOk(conn(), "ALTER TABLE morvo_fis.situacao_tributaria_fora RENAME TO situacao_tributaria");
    EXPECT_EQ(FlagDiferimentoICMS("999", -1), 0) << "the connection stays usable";
}
