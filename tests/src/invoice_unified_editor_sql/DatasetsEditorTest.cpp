// Every dataset of the header editor opens on the demo invoices with its parameters bound and carries the
// columns the editor's tabs read; a few contents that the tabs rely on.
#include "../invoice_unified/BaseDados.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_SQL.h"

#include "db/Field.h"
#include "db/Query.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using namespace testsupport;

namespace {

using Parametros = std::vector<std::pair<QString, rt::Value>>;

// One dataset of the editor: the parameters it is opened with, the columns a tab reads and the
// fewest rows the demo data must give.
struct CasoDataset {
    const char *nome;
    Parametros parametros;
    // Looked up with findField, so a missing column shows up as a failed check instead of an
    // exception.
    std::vector<const char *> colunas;
    // Zero means the dataset only has to open, as for qryOrdCompAnimais and
    // Q_ModalidadeTransporte.
    int minimoLinhas;
};

std::ostream &operator<<(std::ostream &os, const CasoDataset &c)
{
    // gtest prints a parameter with this operator, so failure messages show the dataset name.
    return os << c.nome;
}

// Opens a read-only copy of an editor dataset: no update object and no cached updates, unlike the
// editable queries of the update tests.
std::unique_ptr<db::Query> abreDataset(const QString &nome, const Parametros &parametros)
{
    auto q = std::make_unique<db::Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->setSql(SQLDatasetEditor(nome));
    // Every parameter is bound before open; the name is used as the case gives it, in the
    // dataset's own spelling.
    for (const auto &[p, v] : parametros)
        q->paramByName(p).setValue(v);
    q->open();
    return q;
}

// A single parameter with the key; the name defaults to the lower-case invoice parameter, and
// datasets that call it otherwise pass their own name, e.g. P_SEQUENCIAL_NOTA_ENTRADA.
const Parametros nota(double chave, const char *nome = "sequencial_nota_entrada")
{
    return {{QString::fromLatin1(nome), chave}};
}

const std::vector<CasoDataset> &casos()
{
    // Function-local static so the suite instantiation and ListaCobreOsCasosEMarcaOPrograma read
    // the same list.
    static const std::vector<CasoDataset> c = {
        {"Q_Item_Entrada", nota(700001),
         {"SEQUENCIAL_ITEM_ENTRADA", "CODIGO_MATERIAL", "QUANTIDADE_CONVERSAO", "VALOR_UNITARIO_ITEM", "VALOR_TOTAL",
          "SELECIONADO", "LIBERADO_VALOR_ICMS_NFE1", "LIBERADO_VALOR_IPI_NFE1", "LIBERADO_VALOR_PIS_NFE1",
          "LIBERADO_VALOR_COFINS_NFE1", "LIBERADO_VALOR_ISS1", "LIBERA_VALOR_DESONERACAO1", "NOME_MATERIAL",
          "UNIDADE_ESTOQUE", "UTILIZA_LOTE_VALIDADE", "ID_CLASSIFICACAO_FISCAL", "CODIGO_NCM", "NOME_ALMOXARIFADO",
          "ALMOXARIFADO", "MATERIAL", "CUSTO_MEDIO", "CODIGO_MATERIAL_FORNECEDOR", "CODIGO_EMPRESA",
          "TOTAL_PRODUTOS_NOTA", "DESCONTOS_NOTA", "DESPESAS_ACESSORIAS_NOTA", "FRETE_NOTA", "CODIGO_FORNECEDOR",
          "DESC_BOLETIM", "CODIGO_AGREGADO", "DESC_AGREGADO", "POSSUI_COMPOSICAO", "PREV_VALOR_PROCESSO_PRINCIPAL",
          "PREV_VALOR_PROCESSO_ADICIONAL", "NOTA_REMESSA", "VALOR_ICMS_ISENTAS", "VALOR_ICMS_OUTRAS",
          "VALOR_IPI_ISENTAS", "VALOR_IPI_OUTRAS", "BASE_CREDITO_PIS", "VALOR_CREDITO_PIS", "BASE_CREDITO_COFINS",
          "VALOR_CREDITO_COFINS", "CODIGO_CONTA_CONTABIL", "ALIQUOTAESTADOORIGEM", "VALOR_DESCONTO_ITEM",
          "ALIQUOTA_ESTADO_ORIGEM", "DIFERENCIAL_ALIQUOTA", "ALIQUOTA_ICMS_INTERNO"},
         2},
        {"Q_Ordem_Compra_Entregue", nota(700001),
         {"SEQUENCIAL_NOTA_ENTRADA", "ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA", "NUMERO_ORDEM", "CODIGO_EMPENHO",
          "VALOR_TOTAL", "DATA_EMISSAO", "PRAZO_PAGAMENTO"},
         1},
        {"Q_Titulo_Pagar", nota(700002, "SEQUENCIAL_NOTA_ENTRADA"),
         {"SEQUENCIAL_TITULO_PAGAR", "DATA_VENCIMENTO", "NUMERO_TITULO", "CIFRA", "MORA_DIARIA", "MULTA", "VALOR",
          "VALOR_TITULO", "VALOR_PAGO", "VALOR_TOTAL", "DESPESAS", "ABATIMENTO", "DESCONTO", "ORIGEM",
          "SITUACAO_APROVACAO", "SEQUENCIAL_TRIBUTACAO_ENTRADA"},
         2},
        {"Q_Grid_Tributacao", {{"sequencial_nota_entrada", 700002}, {"frete", 0}},
         {"TIPO_IMPOSTO", "SEQUENCIAL_TRIBUTACAO_ENTRADA", "CODIGO_TIPO_IMPOSTO", "CODIGO_NATUREZA_OPERACAO",
          "DESCRICAO_NATUREZA_OPERACAO", "TRIBUTACAO", "BASE_CALCULO", "ALIQUOTA", "IMPOSTO_CREDITADO", "OBSERVACOES",
          "ORIGEM", "REDUCAO_BASE_ICMS", "IMPOSTO_CALCULADO", "ID_TRIBUTACAO_BASE", "ALIQUOTA_ICMS_CORRESP"},
         4},
        {"Q_Outra_Tributacao", {{"sequencial_nota_entrada", 700002}, {"codigo_pais", 55}, {"frete", 0}},
         {"SEQUENCIAL_TRIBUTACAO_ENTRADA", "CODIGO_TIPO_IMPOSTO", "NOME_IMPOSTO", "RETENCAO_FONTE",
          "BASE_CALCULO_CUMULATIVA", "TIPO_ALIQUOTA_IMP_RETENCAO", "BASE_CALCULO", "ALIQUOTA", "IMPOSTO_CREDITADO",
          "ORIGEM", "DESTACADO", "ID_TIPO_RETENCAO_IRRF", "CODIGO_RETENCAO", "DESCRICAO_CODIGO_RETENCAO",
          "LIBERADO_IMPOSTO_CREDITADO"},
         1},
        {"Q_Frete_Nota", nota(700004),
         {"SEQUENCIAL_FRETE_NOTA_ENTRADA", "SEQUENCIAL_NOTA_FRETE", "SEQUENCIAL_NOTA_ENTRADA", "ESPECIE", "NOTA_ENTRADA",
          "SERIE", "DATA_ENTRADA", "VALOR_TOTAL", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR"},
         2},
        {"Q_DistribuicaoCusto", nota(700002, "SEQUENCIAL_NOTA_ENTRADA"),
         {"ID_NOTA_ENTRADA_CUSTO", "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_OBJETO_CUSTO", "CODIGO_EMPENHO",
          "CODIGO_CONTA_CONTABIL", "VALOR", "ORIGEM", "DESCRICAO_EMPENHO", "DESCRICAO_OBJETO_CUSTO",
          "DESCRICAO_CONTA_CONTABIL", "CONTA"},
         1},
        {"Q_Total_Custo", nota(700002, "SEQUENCIAL_NOTA_ENTRADA"), {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"}, 1},
        {"Q_HistoricoEquip", nota(700002),
         {"ID_HISTORICO_NOTA_EQUIPAMENTO", "ID_BEM", "SEQUENCIAL_NOTA_ENTRADA", "OBSERVACOES", "CODIGO_BEM",
          "DESCRICAO", "OBSERVACAO"},
         1},
        {"Q_NotaEntradaInvoice", nota(700001),
         {"ID_NOTA_ENTRADA_INVOICE", "SEQUENCIAL_NOTA_ENTRADA", "ID_INVOICE", "VALOR", "NUMERO_INVOICE",
          "ID_ORDEM_VENDA", "DESCRICAO"},
         1},
        {"q_DocumentosRelacionados", nota(700004),
         {"TIPO", "ESPECIE", "SERIE", "NUMERO_DOCUMENTO", "DATA_EMISSAO", "DATA_ENTRADA", "CLIENTE_FORNECEDOR",
          "VALOR_TOTAL", "ID_NOTA_ENTRADA_DOCUMENTOS", "CODIGO_FORNECEDOR", "CODIGO_ENTIDADE", "DESCRICAO_FORNECEDOR",
          "DESCRICAO_NOTA", "ID_RECEBIMENTO_GADO", "ID_NOTA_FISCAL_PRODUTOR", "SEQUENCIAL_NOTA_ENTRADA",
          "SEQUENCIAL_NOTA_SAIDA", "NOTA_ENTRADA_RELACIONADA", "NOTA_SAIDA_RELACIONADA", "SEQUENCIAL_ROMANEIO",
          "VALOR_FRETE", "CHAVE_ACESSO", "VALOR_RATEIO", "NP_MODELO_DOCUMENTO_FISCAL", "NP_ID_PROPRIEDADE_RURAL",
          "DESC_PROPRIEDADE_RURAL", "NP_ID_ENTIDADE", "ID_CTE"},
         2},
        {"Q_TipoDocRelacionados", {}, {"CODIGO", "DESCRICAO"}, 5},
        {"Q_NotaEntradaAnexos", nota(700002, "SEQUENCIAL_NOTA_ENTRADA"),
         {"TIPO", "ORIGEM", "DESCRICAO", "NOME_ARQUIVO", "ID_NOTA_ENTRADA_ANEXOS", "SEQUENCIAL_NOTA_ENTRADA", "ID_ANEXO"},
         2},
        {"qryOrdCompAnimais", nota(700001),
         {"ID_NOTA_ENTRADA_ORD_COMP_GADO", "SEQUENCIAL_NOTA_ENTRADA", "ID_ORDEM_COMPRA_GADO", "VALOR_TOTAL",
          "PROPRIEDADE", "PECUARISTA"},
         0},
        {"Q_OrdemAbastecimento", nota(700004, "SEQUENCIAL_NOTA_ENTRADA"),
         {"ID_CTE_VIAGEM_ABASTECIMENTO", "CODIGO_ORDEM_ABASTECIMENTO", "ID_CTE_VIAGEM", "DATA_EMISSAO"}, 1},
        {"Q_BO", nota(700007, "SEQUENCIAL_NOTA_ENTRADA"),
         {"ID_BOLETIM_OCORRENCIA_DEV", "DATA", "SEQUENCIAL_PEDIDO", "DESC_RECEPCAO_FISICA", "NF", "TIPO_DEVOLUCAO"}, 1},
        {"Q_Compra", {{"SEQUENCIAL_NOTA_ENTRADA", 700005}, {"console", 0}},
         {"OCORRENCIA", "VALOR_A", "VALOR_B", "TIPO", "ID_NOTA_ENTRADA_DIVERGENCIA", "SITUACAO", "SITUACAO_NOTA"}, 2},
        {"Q_DivergenciaRecepcaoFisica", nota(700005, "P_SEQUENCIAL_NOTA_ENTRADA"),
         {"CODIGO_MATERIAL", "DESCRICAO_MATERIAL", "UNIDADE_ENTRADA", "TOLERANCIA", "PRODUTO", "TOLERANCIA_DESC",
          "QTDE_NOTA", "PESO_NOTA", "QTDE_RECEPCAO", "PESO_RECEPCAO", "QTDE_REFATURAMENTO", "PESO_REFATURAMENTO",
          "AJUSTE_ENTRADA_PC", "AJUSTE_ENTRADA", "AJUSTE_SAIDA_PC", "AJUSTE_SAIDA", "QUANTIDADE_SAIDA", "PESO_SAIDA",
          "QTDE_NF_COMPLEMENTO", "PESO_NF_COMPLEMENTO", "QTDE_NF_DEVOLUCAO", "PESO_NF_DEVOLUCAO", "DIFERENCA_QTDE",
          "DIFERENCA_PESO", "DIFERENCA_AJUSTE_MANUAL", "COMO_RESOLVER"},
         1},
        {"Q_DivergenciaRecepcaoFisicaDet", nota(700005, "p_sequencial_nota"),
         {"PRODUTO", "DESCRICAO_PRODUTO", "UNIDADE", "CODIGO_MATERIAL_PAI", "CODIGO_MATERIAL", "PESO_NOTA", "QTDE_NOTA",
          "PESO_RECEPCAO", "QTDE_RECEPCAO", "PESO_REFATURAMENTO", "QTDE_REFATURAMENTO", "PESO_COMPLEMENTO",
          "QTDE_COMPLEMENTO", "PESO_DEVOLUCAO", "QTDE_DEVOLUCAO", "QTDE_AJUSTE_ENTRADA", "QTDE_AJUSTE_SAIDA"},
         1},
        {"Q_CartaFrete", nota(1, "sequencial_carta_frete"),
         {"CHAVE_CTE", "NUMERO_CTE", "VALOR_CTE", "CHAVE_CARTA_FRETE", "NUMERO_CARTA_FRETE", "VALOR_CARTA_FRETE",
          "EMPRESA_CTE"},
         1},
        {"qryTipoLigacao", {}, {"CODIGO", "DESCRICAO"}, 3},
        {"qryGrupoTensao", {}, {"CODIGO", "DESCRICAO"}, 2},
        {"Q_Parametros", nota(1, "codigo_empresa"),
         {"SERIE_MATERIA_PRIMA", "ESPECIE_MATERIA_PRIMA", "SERIE_DEVOLUCAO_SAIDA", "ESPECIE_DEVOLUCAO_SAIDA",
          "CONTROLA_NUMERACAO_NOTA", "FECHAMENTO_FRETE_FATURAMENTO", "SERIE_NFE_ENT_PRODUTOR_RURAL",
          "ESPECIE_NFE_ENT_PRODUTOR_RURAL", "LIMITE_QUEBRA_PESO", "GERA_DESC_TIT_ACORDO_COMERCIAL", "VERSAO_XML_NFE"},
         1},
        {"Q_EspecieSerie", {{"CODIGO", QStringLiteral("55")}},
         {"ESPECIE_PADRAO", "SERIE_PADRAO", "SERIE_FORMATADA", "FORMATO_SERIE"}, 1},
        {"Q_UF", {}, {"UF"}, 6},
        {"Q_NumeroNFe", {{"CODIGO_EMPRESA", 1}, {"TIPO_NOTA", QStringLiteral("NE")}}, {"NUMERO_NOTA"}, 1},
        {"Q_ModalidadeTransporte", nota(1, "sequencial_categoria_entrada"), {"TIPO_FRETE", "ID_MODALIDADE_TRANSPORTE"}, 0},
        {"Q_ModalidadeFrete", {{"VERSAO_XML_NFE", QStringLiteral("3.10")}}, {"CODIGO", "DESCRICAO"}, 6},
        {"Q_VerificaNotasReferenciadas", nota(700004), {"REFERENCIADA"}, 1},
    };
    return c;
}

// Parameterised fixture with no state of its own; each case opens its own query.
class AberturaDatasets : public BaseDadosTest, public ::testing::WithParamInterface<CasoDataset> {};

TEST_P(AberturaDatasets, AbreComAsColunasLidas)
{
    const CasoDataset &c = GetParam();
    // Opening already checks that every bound name exists in the SQL and that the statement runs
    // on the demo data.
    auto q = abreDataset(QString::fromLatin1(c.nome), c.parametros);
    for (const char *coluna : c.colunas)
        EXPECT_NE(q->findField(QString::fromLatin1(coluna)), nullptr) << c.nome << ": sem a coluna " << coluna;
    // The minimum checks that the parameters select the demo invoice's rows, e.g. two items for
    // invoice 700001.
    EXPECT_GE(q->recordCount(), c.minimoLinhas) << c.nome;
    // the parameters are exactly the ones the editor binds
    std::set<QString> esperados, achados;
    // Names are compared in upper case, so sequencial_nota_entrada and SEQUENCIAL_NOTA_ENTRADA
    // count as the same parameter.
    for (const auto &[p, v] : c.parametros)
        esperados.insert(p.toUpper());
    for (int i = 0; i < q->paramCount(); ++i)
        achados.insert(q->params()[i].name().toUpper());
    // An extra parameter in the SQL, or one the case binds that the SQL lacks, makes the sets
    // differ; an empty case list means the dataset takes no parameters.
    EXPECT_EQ(achados, esperados) << c.nome;
}

INSTANTIATE_TEST_SUITE_P(Editor, AberturaDatasets, ::testing::ValuesIn(casos()),
                         [](const auto &info) { return std::string(info.param.nome); });

// Fixture for content checks; each test changes demo rows, reads the datasets, undoes its changes
// and only then compares.
class ConteudoDatasets : public BaseDadosTest {
  protected:
    // Opens the dataset and gathers one column as text from every row, in the order the SQL
    // returns them, so comparisons against a QStringList also check the order.
    static QStringList valores(const QString &nome, const Parametros &parametros, const char *coluna)
    {
        auto q = abreDataset(nome, parametros);
        QStringList v;
        for (q->first(); !q->eof(); q->next())
            v << q->fieldByName(QString::fromLatin1(coluna))->value().toString();
        return v;
    }
};

TEST_F(ConteudoDatasets, ListaCobreOsCasosEMarcaOPrograma)
{
    const QStringList nomes = DatasetsEditor();
    // Equal sizes plus the contains check below mean every editor dataset has an opening case.
    ASSERT_EQ(nomes.size(), int(casos().size()));
    for (const auto &c : casos())
        EXPECT_TRUE(nomes.contains(QString::fromLatin1(c.nome))) << c.nome;
    for (const QString &n : nomes) {
        // Q_NumeroNFe carries a different program mark from all the other datasets; each SQL text
        // must contain its mark.
        const QString marca = n == QLatin1String("Q_NumeroNFe") ? QStringLiteral("/*PRG #1753*/") : QStringLiteral("/*PRG #1754*/");
        EXPECT_TRUE(SQLDatasetEditor(n).contains(marca)) << n.toStdString();
    }
    // The lookup ignores case: the lower-case name gives the same SQL.
    EXPECT_EQ(SQLDatasetEditor(QStringLiteral("q_item_entrada")), SQLDatasetEditor(QStringLiteral("Q_Item_Entrada")));
    // An unknown name gives empty SQL rather than failing.
    EXPECT_TRUE(SQLDatasetEditor(QStringLiteral("Q_Inexistente")).isEmpty());
}

TEST_F(ConteudoDatasets, TributacaoPorFreteEPais)
{
    // Adds a taxed row to invoice 700002; it is deleted at the end together with the country
    // reset.
    execOk(conn(), "INSERT INTO morvo_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada, "
                   "codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota, imposto_creditado, origem) "
                   "VALUES (991001, 700002, 11, 1, 100, 5, 5, 'M')");
    const QString grid = QStringLiteral("Q_Grid_Tributacao"), outra = QStringLiteral("Q_Outra_Tributacao");
    // ISS belongs to the taxation grid of an ordinary invoice, to the other taxes of a freight invoice
    EXPECT_TRUE(valores(grid, {{"sequencial_nota_entrada", 700002}, {"frete", 0}}, "TIPO_IMPOSTO").contains("ISS"));
    EXPECT_FALSE(valores(grid, {{"sequencial_nota_entrada", 700002}, {"frete", 1}}, "TIPO_IMPOSTO").contains("ISS"));
    const Parametros brasil{{"sequencial_nota_entrada", 700002}, {"codigo_pais", 55}, {"frete", 0}};
    const Parametros brasilFrete{{"sequencial_nota_entrada", 700002}, {"codigo_pais", 55}, {"frete", 1}};
    const Parametros exterior{{"sequencial_nota_entrada", 700002}, {"codigo_pais", 5860}, {"frete", 0}};
    // For country 55 an ordinary invoice lists only IRRF among the other taxes; a freight invoice
    // adds ISS.
    EXPECT_EQ(valores(outra, brasil, "NOME_IMPOSTO"), QStringList{"IRRF"});
    EXPECT_EQ(valores(outra, brasilFrete, "NOME_IMPOSTO"), (QStringList{"IRRF", "ISS"}));
    // another country lists every taxed row of the invoice
    EXPECT_EQ(valores(outra, exterior, "NOME_IMPOSTO").size(), 5);
    // a company without a country lists other taxes only on a freight invoice
    EXPECT_TRUE(valores(outra, {{"sequencial_nota_entrada", 700002}, {"codigo_pais", rt::Value::null()}, {"frete", 0}},
                        "NOME_IMPOSTO").isEmpty());
    EXPECT_EQ(valores(outra, {{"sequencial_nota_entrada", 700002}, {"codigo_pais", rt::Value::null()}, {"frete", 1}},
                      "NOME_IMPOSTO"), (QStringList{"IRRF", "ISS"}));
    // the ICMS row reads IVA for a company of country 5860
    execOk(conn(), "UPDATE morvo.config_morvo SET codigo_pais_empresa = 5860");
    const QStringList iva = valores(grid, {{"sequencial_nota_entrada", 700002}, {"frete", 0}}, "TIPO_IMPOSTO");
    execOk(conn(), "UPDATE morvo.config_morvo SET codigo_pais_empresa = 55");
    execOk(conn(), "DELETE FROM morvo_mat.tributacao_entrada WHERE sequencial_tributacao_entrada = 991001");
    // Checks run after the cleanup, so a failed expectation never leaves the country or the added
    // row behind.
    EXPECT_TRUE(iva.contains("IVA"));
    EXPECT_FALSE(iva.contains("ICMS"));
}

TEST_F(ConteudoDatasets, TitulosDiretosEPorVencimentos)
{
    // titles of the invoice itself: each value and their sum
    auto q = abreDataset(QStringLiteral("Q_Titulo_Pagar"), {{"SEQUENCIAL_NOTA_ENTRADA", 700002}});
    // Sums every title's value so it can be compared with the total the dataset carries.
    double soma = 0;
    for (q->first(); !q->eof(); q->next())
        soma += q->fieldByName("VALOR_TITULO")->value().toDouble();
    q->first();
    // The total is read on the first row; it must equal the sum of the rows within 0.001.
    EXPECT_NEAR(q->fieldByName("VALOR_TOTAL")->value().toDouble(), soma, 0.001);
    EXPECT_EQ(q->fieldByName("CIFRA")->value().toString(), "R$");
    // a title paid through the due-date link shows the amount paid for this invoice
    auto v = abreDataset(QStringLiteral("Q_Titulo_Pagar"), {{"SEQUENCIAL_NOTA_ENTRADA", 700003}});
    ASSERT_EQ(v->recordCount(), 1);
    // The title of invoice 700003 is reached through the due-date link, so its value is what was
    // paid for this invoice in vencimentos_nota, not the title's own value.
    EXPECT_EQ(v->fieldByName("VALOR_TITULO")->value().toDouble(),
              scalar(conn(), "SELECT valor_pago FROM morvo_mat.vencimentos_nota WHERE sequencial_nota_entrada = 700003").toDouble());
    // Origin A marks that linked title.
    EXPECT_EQ(v->fieldByName("ORIGEM")->value().toString(), "A");
}

TEST_F(ConteudoDatasets, SaldoADistribuir)
{
    // Invoice 700012 has no cost rows yet, so nothing is distributed and the whole invoice total
    // remains to distribute.
    auto q = abreDataset(QStringLiteral("Q_Total_Custo"), {{"SEQUENCIAL_NOTA_ENTRADA", 700012}});
    EXPECT_EQ(q->fieldByName("VALOR_DISTRIBUIDO")->value().toDouble(), 0);
    EXPECT_NEAR(q->fieldByName("A_DISTRIBUIR")->value().toDouble(),
                scalar(conn(), "SELECT valor_total FROM morvo_mat.nota_entrada WHERE sequencial_nota_entrada = 700012").toDouble(),
                0.001);
    execOk(conn(), "INSERT INTO morvo_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, valor, origem) "
                   "VALUES (991001, 700012, 10.25, 'M')");
    // Opened while the 10.25 row exists; the row is then deleted and d is read afterwards, so the
    // test relies on d keeping the values it fetched at open.
    auto d = abreDataset(QStringLiteral("Q_Total_Custo"), {{"SEQUENCIAL_NOTA_ENTRADA", 700012}});
    execOk(conn(), "DELETE FROM morvo_mat.nota_entrada_custo WHERE id_nota_entrada_custo = 991001");
    EXPECT_NEAR(d->fieldByName("VALOR_DISTRIBUIDO")->value().toDouble(), 10.25, 0.001);
    // The remaining balance drops by exactly the distributed 10.25 compared with q, opened before
    // the insert.
    EXPECT_NEAR(d->fieldByName("A_DISTRIBUIR")->value().toDouble(),
                q->fieldByName("A_DISTRIBUIR")->value().toDouble() - 10.25, 0.001);
}

TEST_F(ConteudoDatasets, ModalidadesDeFretePelaVersaoDoLeiaute)
{
    // Code 5 is added so that the layout version's filter can be seen.
    execOk(conn(), "INSERT INTO morvo_fis.modalidade_frete_nfe (codigo, descricao) VALUES (5, 'Outra modalidade')");
    const QStringList v310 = valores(QStringLiteral("Q_ModalidadeFrete"), {{"VERSAO_XML_NFE", QStringLiteral("3.10")}}, "CODIGO");
    const QStringList v400 = valores(QStringLiteral("Q_ModalidadeFrete"), {{"VERSAO_XML_NFE", QStringLiteral("4.00")}}, "CODIGO");
    execOk(conn(), "DELETE FROM morvo_fis.modalidade_frete_nfe WHERE codigo = 5");
    // Layout 3.10 leaves the added code 5 out; layout 4.00 lists it between 4 and 9, and both keep
    // C and F first.
    EXPECT_EQ(v310, (QStringList{"C", "F", "2", "3", "4", "9"}));
    EXPECT_EQ(v400, (QStringList{"C", "F", "2", "3", "4", "5", "9"}));
}

TEST_F(ConteudoDatasets, AnexosDaNotaEDosTitulos)
{
    auto q = abreDataset(QStringLiteral("Q_NotaEntradaAnexos"), {{"SEQUENCIAL_NOTA_ENTRADA", 700002}});
    // Invoice 700002 has one attachment of its own and one reached through its title, in that
    // order.
    ASSERT_EQ(q->recordCount(), 2);
    q->first();
    EXPECT_EQ(q->fieldByName("TIPO")->value().toString(), "N");
    // For the invoice's own attachment ID_ANEXO equals its link id.
    EXPECT_EQ(q->fieldByName("ID_ANEXO")->value(), q->fieldByName("ID_NOTA_ENTRADA_ANEXOS")->value());
    q->next();
    EXPECT_EQ(q->fieldByName("TIPO")->value().toString(), "T");
    // A title's attachment shows the title number in ORIGEM and has no invoice link id, so the
    // editor cannot take it for one of the invoice's own rows.
    EXPECT_EQ(q->fieldByName("ORIGEM")->value().toString(), "Título - 1002/1");
    EXPECT_TRUE(q->fieldByName("ID_NOTA_ENTRADA_ANEXOS")->value().isBlank());
}

TEST_F(ConteudoDatasets, SerieFormatadaPeloModelo)
{
    // The model's format '000' pads the series to three digits; it is reset to NULL before the
    // checks.
    execOk(conn(), "UPDATE morvo_fis.modelo_documento_efd SET formato_serie = '000' WHERE codigo = '55'");
    auto q = abreDataset(QStringLiteral("Q_EspecieSerie"), {{"CODIGO", QStringLiteral("55")}});
    execOk(conn(), "UPDATE morvo_fis.modelo_documento_efd SET formato_serie = NULL WHERE codigo = '55'");
    // The demo series reads back as 001 under that format.
    EXPECT_EQ(q->fieldByName("SERIE_FORMATADA")->value().toString(), "001");
    EXPECT_EQ(q->fieldByName("ESPECIE_PADRAO")->value().toString(), "NFE");
}

TEST_F(ConteudoDatasets, DivergenciasComConsole)
{
    // Gives divergence 1 an occurrence item, so the console filter has something to leave out.
    execOk(conn(), "INSERT INTO morvo_mat.nota_entrada_ocorr_item (id_nota_entrada_ocorr_item, id_nota_entrada_divergencia, "
                   "situacao) VALUES (991001, 1, 'P')");
    const QStringList todas = valores(QStringLiteral("Q_Compra"), {{"SEQUENCIAL_NOTA_ENTRADA", 700005}, {"console", 0}}, "ID_NOTA_ENTRADA_DIVERGENCIA");
    const QStringList semItem = valores(QStringLiteral("Q_Compra"), {{"SEQUENCIAL_NOTA_ENTRADA", 700005}, {"console", 1}}, "ID_NOTA_ENTRADA_DIVERGENCIA");
    // The situation column is read with console 0, over both divergences.
    const QStringList situacao = valores(QStringLiteral("Q_Compra"), {{"SEQUENCIAL_NOTA_ENTRADA", 700005}, {"console", 0}}, "SITUACAO");
    execOk(conn(), "DELETE FROM morvo_mat.nota_entrada_ocorr_item WHERE id_nota_entrada_ocorr_item = 991001");
    // Without the console filter both divergences 1 and 2 are listed.
    EXPECT_EQ(todas, (QStringList{"1", "2"}));
    // the console lists only divergences that have no occurrence item yet
    EXPECT_EQ(semItem, QStringList{"2"});
    EXPECT_EQ(situacao, (QStringList{"P", "P"}));
}

// Received and adjusted quantities sit under the invoice product they belong to; a received material that
// belongs to no invoice product has no parent and is left out.
TEST_F(ConteudoDatasets, DetalheDaRecepcaoFisica)
{
    // Material 5004 is received but belongs to no product of the invoice; the expected single row
    // shows it is left out.
    execOk(conn(), "INSERT INTO morvo_ven.item_recepcao_material (id_recepcao_produto, codigo_material, quantidade, peso) "
                   "VALUES (1, 5004, 5, 0)");
    // One entry adjustment of 3 per item row of invoice 700005, credited to material 5002.
    execOk(conn(), "INSERT INTO morvo_mat.conta_corrente_estoque_ajuste (sequencial_nota_entrada, sequencial_item_entrada, "
                   "codigo_material, operacao, quantidade) SELECT 700005, sequencial_item_entrada, 5002, 'E', 3 "
                   "FROM morvo_mat.item_entrada WHERE sequencial_nota_entrada = 700005");
    // a report of the invoice re-invoiced 4 boxes of the customer's order without a physical reception
    execOk(conn(), "INSERT INTO morvo_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, operacao, refaturamento, "
                   "recepcao_fisica, sequencial_nota_entrada) VALUES (9901, 'D', 1, 0, 700005)");
    execOk(conn(), "INSERT INTO morvo_ven.boletim_pedido_refaturado (id_boletim_ocorrencia_dev, sequencial_pedido) VALUES (9901, 900001)");
    execOk(conn(), "INSERT INTO morvo_ven.item_pedido (sequencial_pedido, sequencial_produto, quantidade, quantidade_expedida, "
                   "tipo_unidade) VALUES (900001, 1, 4, 4, 'U')");
    // and an issued return note gave 2 boxes back
    execOk(conn(), "INSERT INTO morvo_mat.nota_devolucao (id_nota_devolucao, sequencial_nota_saida) VALUES (9901, 800001)");
    execOk(conn(), "INSERT INTO morvo_mat.entrada_nota_devolucao (sequencial_nota_entrada, id_nota_devolucao) VALUES (700005, 9901)");
    execOk(conn(), "INSERT INTO morvo_mat.item_nota_devolucao (id_nota_devolucao, codigo_material, quantidade_digitada, "
                   "quantidade_caixa_digitada) VALUES (9901, 5002, 2, 2)");
    // Opened before the cleanup; every added row is deleted before any check, in an order that
    // removes link rows before the rows they point to.
    auto q = abreDataset(QStringLiteral("Q_DivergenciaRecepcaoFisicaDet"), {{"p_sequencial_nota", 700005}});
    execOk(conn(), "DELETE FROM morvo_mat.entrada_nota_devolucao WHERE id_nota_devolucao = 9901");
    execOk(conn(), "DELETE FROM morvo_ven.item_pedido WHERE sequencial_pedido = 900001");
    execOk(conn(), "DELETE FROM morvo_ven.boletim_pedido_refaturado WHERE id_boletim_ocorrencia_dev = 9901");
    execOk(conn(), "DELETE FROM morvo_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev = 9901");
    execOk(conn(), "DELETE FROM morvo_mat.conta_corrente_estoque_ajuste WHERE sequencial_nota_entrada = 700005");
    execOk(conn(), "DELETE FROM morvo_ven.item_recepcao_material WHERE codigo_material = 5004");
    // Only material 5002 remains, under parent 5002; 5004 has no parent.
    ASSERT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName("CODIGO_MATERIAL")->value().toInt(), 5002);
    EXPECT_EQ(q->fieldByName("CODIGO_MATERIAL_PAI")->value().toInt(), 5002);
    // 58 is what the demo data gives for the reception; the added 5 of material 5004 is not
    // counted in it.
    EXPECT_EQ(q->fieldByName("QTDE_RECEPCAO")->value().toDouble(), 58);
    // The counts are the added rows: adjustment 3, re-invoiced 4 and returned 2.
    EXPECT_EQ(q->fieldByName("QTDE_AJUSTE_ENTRADA")->value().toDouble(), 3);
    EXPECT_EQ(q->fieldByName("QTDE_REFATURAMENTO")->value().toDouble(), 4);
    EXPECT_EQ(q->fieldByName("QTDE_DEVOLUCAO")->value().toDouble(), 2);
    EXPECT_EQ(q->fieldByName("PESO_RECEPCAO")->value().toDouble(), 0); // weights count only in KG
    // The product code is padded to eight characters before the description.
    EXPECT_EQ(q->fieldByName("PRODUTO")->value().toString(), "    5002 - Caixa de papelão 40x30");
}

} // namespace
