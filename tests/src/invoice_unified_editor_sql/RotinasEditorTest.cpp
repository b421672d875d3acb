// The editor's data routines: generation blocks (rows appear, are committed, are not doubled) and the
// small lookups of its show and enabling steps, with the edge cases they decide on.
#include "../invoice_unified/BaseDados.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_SQL.h"

#include "core/DateTime.h"

#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// A new invoice of company 2 without items, with purchase order 102/2024 delivered.
const char *const kNotaSemItens = R"SQL(
INSERT INTO morvo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie,
  especie, situacao, origem, sequencial_categoria_entrada, codigo_indice, valor_total, data_entrada)
VALUES (990100, 2, 100, 77001, '1', 'NFE', 'A', 'M', 1, 1, 170, DATE '2024-05-02');
INSERT INTO morvo_mat.ordem_compra_entregue (sequencial_nota_entrada, ano_ordem_compra, numero_ordem_compra)
VALUES (990100, 2024, 102);
)SQL";

// Fixture shared by every test below. The suite-level setup and the connection from conn() carry
// rows across tests, so invoice 990100 and the updates one test makes are still visible to the
// next.
class RotinasEditor : public BaseDadosTest {
  protected:
    // Runs once for the whole suite, not per test. The base setup must run first because the
    // invoice insert goes through conn() after it.
    static void SetUpTestSuite()
    {
        BaseDadosTest::SetUpTestSuite();
        execOk(conn(), QString::fromUtf8(kNotaSemItens));
    }
    // Counts through the test's own connection, so it also sees rows the test wrote itself. The
    // first column of the first row is read as an int.
    static int conta(const QString &sql) { return scalar(conn(), sql).toInt(); }
    // What another workstation sees: the generation blocks commit.
    static int contaEmOutraSessao(const QString &sql)
    {
        // A second, independent connection to the same database sees only committed rows. A count
        // of zero here, while conta() finds rows, means the routine left its transaction open.
        PGconn *outra = connect(databaseName());
        const int n = scalar(outra, sql).toInt();
        PQfinish(outra);
        return n;
    }
};

// Invoice 700012 starts with no tax rows and no operation natures, so both lookups report empty
// before generation.
TEST_F(RotinasEditor, TributacaoGeradaDosItens)
{
    EXPECT_TRUE(TributacaoEntradaVazia(700012));
    EXPECT_TRUE(NaturezasOperacaoNota(700012).isEmpty());
    GeraTributacaoItem(700012);
    const QString linhas = QStringLiteral("SELECT count(*) FROM morvo_mat.tributacao_entrada WHERE sequencial_nota_entrada = 700012");
    // Counted from the other session to prove that GeraTributacaoItem commits its rows.
    EXPECT_EQ(contaEmOutraSessao(linhas), 4); // ICMS, IPI, PIS, COFINS of its one nature
    EXPECT_FALSE(TributacaoEntradaVazia(700012));
    EXPECT_EQ(NaturezasOperacaoNota(700012), QStringList{"1101"});
    // the ICMS row carries the items' base and tax
    EXPECT_EQ(scalar(conn(), "SELECT codigo_tipo_tributacao || '/' || base_calculo || '/' || imposto_creditado "
                             "FROM morvo_mat.tributacao_entrada WHERE sequencial_nota_entrada = 700012 AND codigo_tipo_imposto = 1"),
              "1/68.00/8.16");

    // regenerating replaces the generated rows and keeps those entered by hand
    execOk(conn(), "INSERT INTO morvo_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada, "
                   "codigo_tipo_imposto, codigo_tipo_tributacao, codigo_natureza_operacao, origem) VALUES (991100, 700012, 5, 1, 1556, 'M')");
    // The hand-entered row has origem 'M' and tax type 5. Regenerating must delete the four
    // generated rows before inserting again. Without that delete the count would be 4 + 4 + 1 = 9,
    // not 5.
    GeraTributacaoItem(700012);
    EXPECT_EQ(conta(linhas), 5);
    EXPECT_EQ(conta("SELECT count(*) FROM morvo_mat.tributacao_entrada WHERE sequencial_tributacao_entrada = 991100"), 1);
    // Sorted first, so the check does not depend on the order in which the natures are returned.
    QStringList naturezas = NaturezasOperacaoNota(700012);
    naturezas.sort();
    EXPECT_EQ(naturezas, (QStringList{"1101", "1556"}));
    // Clears both the generated and the hand-entered rows, so later runs start again from an empty
    // tax list.
    execOk(conn(), "DELETE FROM morvo_mat.tributacao_entrada WHERE sequencial_nota_entrada = 700012");
}

// Uses invoice 990100 from the suite setup. It has no items and has order 102/2024 marked as
// delivered.
TEST_F(RotinasEditor, ItensDasOrdensEntregues)
{
    const QString itens = QStringLiteral("SELECT count(*) FROM morvo_mat.item_entrada WHERE sequencial_nota_entrada = 990100");
    EXPECT_EQ(conta(itens), 0);
    GeraItemEntrada(990100);
    // One item is expected from the delivered order, checked from another session to prove the
    // insert was committed.
    EXPECT_EQ(contaEmOutraSessao(itens), 1);
    EXPECT_EQ(scalar(conn(), "SELECT codigo_material || '/' || quantidade || '/' || valor_total "
                             "FROM morvo_mat.item_entrada WHERE sequencial_nota_entrada = 990100"),
              "5001/2000.0000/170.00");
    // a second run finds the material on the invoice and adds nothing
    GeraItemEntrada(990100);
    // Still one row, so the generator skips materials already on the invoice instead of
    // duplicating them.
    EXPECT_EQ(conta(itens), 1);
    // an invoice without delivered orders gets nothing
    GeraItemEntrada(700003);
    // Invoice 700003 has no delivered order, so its count must stay at a single row after the
    // call.
    EXPECT_EQ(conta("SELECT count(*) FROM morvo_mat.item_entrada WHERE sequencial_nota_entrada = 700003"), 1);
}

TEST_F(RotinasEditor, CustoDaNotaDeFrete)
{
    // A count template. %1 is filled with the invoice number for each check.
    const QString custos = QStringLiteral("SELECT count(*) FROM morvo_mat.nota_entrada_custo WHERE sequencial_nota_entrada = %1");
    // without the invoice's own expense item nothing can be distributed
    GeraCustoNotaFrete(700004);
    EXPECT_EQ(conta(custos.arg(700004)), 0);
    // Invoice 990100 also gets the expense fields. Its later rejection can then only come from not
    // being a freight invoice, not from missing expense data.
    execOk(conn(), "UPDATE morvo_mat.nota_entrada SET codigo_empenho = 3205, codigo_objeto_custo = 20 "
                   "WHERE sequencial_nota_entrada IN (700004, 990100)");
    GeraCustoNotaFrete(700004);
    EXPECT_EQ(contaEmOutraSessao(custos.arg(700004)), 1);
    // The equality renders as true when the generated cost equals the invoice total. Origem 'A'
    // marks the row as generated.
    EXPECT_EQ(scalar(conn(), "SELECT c.origem || '/' || c.codigo_empenho || '/' || (c.valor = n.valor_total) "
                             "FROM morvo_mat.nota_entrada_custo c JOIN morvo_mat.nota_entrada n USING (sequencial_nota_entrada) "
                             "WHERE c.sequencial_nota_entrada = 700004"),
              "A/3205/true");
    // A second run still leaves one cost row, so the generation does not double the cost.
    GeraCustoNotaFrete(700004);
    EXPECT_EQ(conta(custos.arg(700004)), 1);
    // not a freight invoice
    GeraCustoNotaFrete(990100);
    // Zero rows, even though the expense fields were set above.
    EXPECT_EQ(conta(custos.arg(990100)), 0);
}

TEST_F(RotinasEditor, ChavesDaCategoria)
{
    // The category mixes 0, 1, 2 and NULL. This shows which switches are read as booleans, which
    // as integers, and how NULL is mapped for each.
    execOk(conn(), "INSERT INTO morvo_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, obrigatorio_ordem_compra, "
                   "solicitar_boletim_ocorrencia, valida_comissao, valida_comissao_compra, valida_fechamento_frete_compra, "
                   "nota_complemento, obrigatorio_titulo_pagar, efd_registroc100, exige_ordem_abastecimento, contrato_despesa, "
                   "realizar_apontamento_ret_rem, permitir_digitacao_manual, validar_emissao_ordem_compra) "
                   "VALUES (9901, 'CHAVES', 0, 1, 1, 0, 1, 1, 2, 1, 1, NULL, NULL, 1, 1)");
    const TChavesCategoria c = LeChavesCategoria(9901);
    EXPECT_TRUE(c.Existe);
    EXPECT_EQ(c.ObrigaOrdemCompra, 0);
    EXPECT_EQ(c.SolicitaBoletimOcorrencia, 1);
    EXPECT_TRUE(c.ValidaComissao);
    EXPECT_FALSE(c.ValidaComissaoCompra);
    EXPECT_TRUE(c.ValidaFechamentoFreteCompra);
    EXPECT_EQ(c.NotaComplemento, 1);
    EXPECT_EQ(c.ObrigatorioTituloPagar, 2);
    EXPECT_EQ(c.UtilizaRegistroC100, 1);
    EXPECT_EQ(c.ExigeOrdemAbastecimento, 1);
    // NULL in contrato_despesa and realizar_apontamento_ret_rem reads as 0.
    EXPECT_EQ(c.ContratoDespesa, 0);
    EXPECT_EQ(c.RealizaApontamentoRetornoNotaRemessa, 0);

    // a null purchase-order switch demands orders; a missing category reads as all columns null
    const TChavesCategoria demo = LeChavesCategoria(1);
    EXPECT_TRUE(demo.Existe);
    // Unlike the switches above, a NULL purchase-order switch maps to 1.
    EXPECT_EQ(demo.ObrigaOrdemCompra, 1);
    const TChavesCategoria nenhuma = LeChavesCategoria(123456);
    EXPECT_FALSE(nenhuma.Existe);
    // A missing category keeps the same default of 1 for the purchase-order switch. The boolean
    // switches read as false.
    EXPECT_EQ(nenhuma.ObrigaOrdemCompra, 1);
    EXPECT_FALSE(nenhuma.ValidaComissao);

    // The value is returned as stored for a known category.
    EXPECT_EQ(PermitirDigitacaoManual(9901).toInt(), 1);
    // Null input gives a null value, while an unknown category gives a blank one. Callers can tell
    // the two cases apart.
    EXPECT_TRUE(PermitirDigitacaoManual(rt::Value::null()).isNull());
    EXPECT_TRUE(PermitirDigitacaoManual(123456).isBlank());
    EXPECT_TRUE(ValidaEmissaoCompraCategoria(9901));
    // Category 1 exists but does not enable purchase-order emission validation, and a null
    // category is also false.
    EXPECT_FALSE(ValidaEmissaoCompraCategoria(1));
    EXPECT_FALSE(ValidaEmissaoCompraCategoria(rt::Value::null()));
}

TEST_F(RotinasEditor, WorkflowAtivo)
{
    struct Caso {
        const char *preparo;
        int esperado;
    };
    // Each case changes the table left by the case before it. The base-table case needs ativo = 1
    // from its own update so that only id_tabela_base decides the result.
    const Caso casos[] = {
        {"UPDATE morvo_ger.grupo_workflow SET ativo = 0", 0},
        {"UPDATE morvo_ger.grupo_workflow SET ativo = 1", 1},
        {"UPDATE morvo_ger.grupo_workflow SET ativo = NULL", 0},
        {"UPDATE morvo_ger.grupo_workflow SET ativo = 1, id_tabela_base = 2", 0}, // another base table
        {"DELETE FROM morvo_ger.grupo_workflow", 0},
    };
    for (const auto &c : casos) {
        execOk(conn(), QString::fromLatin1(c.preparo));
        // The streamed SQL names the failing case in the test output.
        EXPECT_EQ(UtilizaWorkflow(), c.esperado) << c.preparo;
    }
    // Puts back an inactive workflow row for base table 1 after the delete case emptied the table.
    execOk(conn(), "INSERT INTO morvo_ger.grupo_workflow (id_grupo_workflow, id_tabela_base, ativo) VALUES (1, 1, 0)");
}

TEST_F(RotinasEditor, PaisEEnergiaDaEmpresa)
{
    // Company 1 has country code 55. An unknown company and a null company both give a blank value
    // rather than an error.
    EXPECT_EQ(CodigoPaisEmpresa(1).toInt(), 55);
    EXPECT_TRUE(CodigoPaisEmpresa(999).isBlank());
    EXPECT_TRUE(CodigoPaisEmpresa(rt::Value::null()).isBlank());

    const TParametroEnergia e = LeParametroEnergia(1);
    EXPECT_TRUE(e.Existe);
    EXPECT_EQ(e.CodigoTipoLigacao.toInt(), 3);
    EXPECT_EQ(e.CodigoGrupoTensao.toInt(), 2);
    // A company without an energy parameter row reports Existe as false.
    EXPECT_FALSE(LeParametroEnergia(999).Existe);
}

TEST_F(RotinasEditor, ConsultaChaveSefaz)
{
    struct Caso {
        const char *modelo;
        int empresa;
        int parametro; // -1: no parameter row
        bool esperado;
    };
    // Parameter values 1 and 2 both enable the lookup, and 0 or a missing row disables it. Model "
    // 55 " still matches, so the model is trimmed. Only model 55 qualifies, and an empty model
    // never does.
    const Caso casos[] = {
        {"55", 1, 1, true}, {"55", 1, 0, false}, {"55", 1, -1, false}, {"57", 1, 1, false}, {" 55 ", 1, 2, true},
        {"", 1, 1, false},
    };
    for (const auto &c : casos) {
        // Each case starts with no parameter row, so a row left by the previous case cannot decide
        // the result.
        execOk(conn(), "DELETE FROM morvo_mat.nota_entrada_parametros WHERE codigo_empresa = 1");
        if (c.parametro >= 0)
            execOk(conn(), QStringLiteral("INSERT INTO morvo_mat.nota_entrada_parametros (codigo_empresa, "
                                          "consulta_chave_acesso_sefaz) VALUES (1, %1)").arg(c.parametro));
        EXPECT_EQ(ConsultaChaveAcessoSefazAtiva(QString::fromLatin1(c.modelo), c.empresa), c.esperado)
            << c.modelo << " " << c.parametro;
    }
    // The loop's last case leaves an enabled row. This sets it back to disabled instead of
    // removing it.
    execOk(conn(), "UPDATE morvo_mat.nota_entrada_parametros SET consulta_chave_acesso_sefaz = 0 WHERE codigo_empresa = 1");
}

TEST_F(RotinasEditor, NovaDevolucaoFinanceira)
{
    execOk(conn(), "UPDATE morvo.config_morvo SET inicio_nova_dev_financeira = NULL");
    // With no start date configured, even a date far in the future is false.
    EXPECT_FALSE(UtilizaNovaDevolucaoFinanceira(rt::DateTime::encodeDate(2030, 1, 1)));
    execOk(conn(), "UPDATE morvo.config_morvo SET inicio_nova_dev_financeira = DATE '2024-03-01'");
    EXPECT_TRUE(UtilizaNovaDevolucaoFinanceira(rt::DateTime::encodeDate(2024, 3, 1)));
    // 10:30 on the start day counts, and 23:59 the day before does not. Only the calendar date is
    // compared with the configured start.
    EXPECT_TRUE(UtilizaNovaDevolucaoFinanceira(rt::DateTime::encodeDateTime(2024, 3, 1, 10, 30, 0)));
    EXPECT_FALSE(UtilizaNovaDevolucaoFinanceira(rt::DateTime::encodeDateTime(2024, 2, 29, 23, 59, 0)));
    EXPECT_FALSE(UtilizaNovaDevolucaoFinanceira(rt::Value::null()));
    execOk(conn(), "UPDATE morvo.config_morvo SET inicio_nova_dev_financeira = NULL");
}

TEST_F(RotinasEditor, BoletimDePedidoPagoComCartao)
{
    // The charge kinds are told apart by tipo. Only the 'CT' kind makes the check true.
    execOk(conn(), "INSERT INTO morvo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES "
                   "(1, 'Cartão de crédito', 'CT'), (2, 'Boleto', 'BO')");
    EXPECT_FALSE(PossuiBoletimPedidoCartao(700007)); // its order has no charge kind
    execOk(conn(), "UPDATE morvo_ven.pedido SET id_especie_cobranca = 2 WHERE sequencial_pedido = 900001");
    EXPECT_FALSE(PossuiBoletimPedidoCartao(700007));
    execOk(conn(), "UPDATE morvo_ven.pedido SET id_especie_cobranca = 1 WHERE sequencial_pedido = 900001");
    EXPECT_TRUE(PossuiBoletimPedidoCartao(700007));
    // Invoice 700001 is not tied to order 900001, so the card payment on that order does not
    // affect it.
    EXPECT_FALSE(PossuiBoletimPedidoCartao(700001));
    // Clears the order's charge kind again, so later runs start with no charge kind on it.
    execOk(conn(), "UPDATE morvo_ven.pedido SET id_especie_cobranca = NULL WHERE sequencial_pedido = 900001");
}

TEST_F(RotinasEditor, PropriedadeRuralDoParceiro)
{
    // The boolean picks whether the id is looked up as a supplier (false) or a customer (true).
    // Supplier 100 and customer 200 are resolved to entities 10 and 20 through these checks.
    EXPECT_FALSE(PossuiPropriedadeRural(100, false));
    EXPECT_FALSE(PossuiPropriedadeRural(200, true));
    execOk(conn(), "INSERT INTO morvo_pec.pecuarista (id_pecuarista, id_entidade) VALUES (9901, 10), (9902, 20)");
    execOk(conn(), "INSERT INTO morvo_pec.propriedade_rural (id_propriedade_rural, descricao, id_pecuarista) VALUES "
                   "(9901, 'Fazenda Boa Esperança', 9901)");
    EXPECT_TRUE(PossuiPropriedadeRural(100, false));
    // A livestock-farmer record without a property is not enough.
    EXPECT_FALSE(PossuiPropriedadeRural(200, true)); // the customer's entity still has none
    execOk(conn(), "INSERT INTO morvo_pec.propriedade_rural (id_propriedade_rural, descricao, id_pecuarista) VALUES "
                   "(9902, 'Sítio São José', 9902)");
    EXPECT_TRUE(PossuiPropriedadeRural(200, true));
    EXPECT_FALSE(PossuiPropriedadeRural(101, false)); // another supplier's entity
    EXPECT_FALSE(PossuiPropriedadeRural(987654, false));
    // A null partner id returns false instead of matching any property.
    EXPECT_FALSE(PossuiPropriedadeRural(rt::Value::null(), true));
}

} // namespace
