// The update statements of the editor's cached datasets: a row inserted, changed and deleted through the
// dataset reaches its table, with the values the statements derive (zeros for Null amounts, NF-e rates,
// release flags, references of 0 stored as Null).
#include "../invoice_unified/BaseDados.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_SQL.h"

#include "db/Field.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

using namespace testsupport;

namespace {

using Valores = std::vector<std::pair<QString, rt::Value>>;

// One case of the parameterised test: a writable dataset, the row it inserts, the one field it
// changes afterwards and the SQL that reads back what reached the table.
struct CasoAtualizacao {
    // Passed to SQLDatasetEditor and ConfiguraUpdDatasetEditor, and also used as the gtest case
    // name, so each name must be unique among the cases and made only of letters, digits and
    // underscores.
    const char *nome;
    // Bound by name before the dataset opens; each name is written as that dataset declares it, so
    // some are in upper case.
    Valores parametros;
    QString chave;            // key field
    // Held as a double; armazenado casts it to qint64 before putting it into the SQL text.
    double valorChave;
    Valores novos;            // fields of the inserted row
    QString campo;            // field changed afterwards
    // May be Null: Q_Outra_Tributacao sets IMPOSTO_CREDITADO to Null and expects 0.00 in the
    // table, because the update statement stores zero for a Null amount.
    rt::Value valorAlterado;
    // For Q_Ordem_Compra_Entregue the key only fills a condition of the form "%1 > 0", because
    // that table is read by its invoice and has no single key column.
    QString confere;          // SQL giving the stored value of the changed column; %1 is the key
    QString antes, depois;    // its text after the insert and after the change
    // Checked only after the insert, for columns the insert statement fills by itself:
    // Q_Titulo_Pagar sends ORIGEM X and expects M stored.
    std::vector<std::pair<QString, QString>> derivados; // SQL (%1 = key) and the text stored by the insert
    // False when deleteRecord must leave the row in the table; the test then removes the row with
    // its own DELETE so that key 990001 is free on the next run.
    bool excluiPeloDataset = true;
};

// gtest prints a parameter with this operator, so failure messages show the dataset name instead
// of the struct's raw bytes.
std::ostream &operator<<(std::ostream &os, const CasoAtualizacao &c)
{
    return os << c.nome;
}

// A dataset of the editor opened for editing, its changes written by upd.
std::unique_ptr<db::Query> abreEditavel(const char *nome, const Valores &parametros, db::UpdateSQL &upd)
{
    // Each call builds a new query owned by the caller; reassigning the returned pointer destroys
    // the previous query.
    auto q = std::make_unique<db::Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    // The SQL comes from the editor's own dataset lookup, so the test runs the same statement the
    // editor runs.
    q->setSql(SQLDatasetEditor(QString::fromLatin1(nome)));
    for (const auto &[p, v] : parametros)
        q->paramByName(p).setValue(v);
    // With cached updates, posted changes stay in the query until applyUpdates hands them to upd;
    // grava relies on this.
    q->setCachedUpdates(true);
    // upd belongs to the caller and must outlive the query, which holds only its address.
    q->setUpdateObject(&upd);
    q->open();
    return q;
}

// Built once as a function-local static, so the suite instantiation and the count check in
// SoOsDatasetsGravaveisTemAtualizacao read the same list.
const std::vector<CasoAtualizacao> &casos()
{
    // Read only while the static vector is first built.
    const rt::DateTime vencimento = rt::DateTime::encodeDate(2030, 1, 15);
    static const std::vector<CasoAtualizacao> c = {
        {"Q_Item_Entrada", {{"sequencial_nota_entrada", 700012}}, "SEQUENCIAL_ITEM_ENTRADA", 990001,
         {{"SEQUENCIAL_ITEM_ENTRADA", 990001}, {"SEQUENCIAL_NOTA_ENTRADA", 700012}, {"CODIGO_MATERIAL", 5002},
          {"CODIGO_ALMOXARIFADO", 1}, {"QUANTIDADE", 3.0}, {"VALOR_UNITARIO_ITEM", 2.5}, {"VALOR_MERCADORIA", 7.5},
          {"VALOR_TOTAL", 7.5}, {"ICMS", 12.5}, {"LIBERADO_VALOR_ICMS_NFE1", 1}, {"CODIGO_NATUREZA_OPERACAO", 1101}},
         "QUANTIDADE", 4.5,
         "SELECT quantidade FROM morvo_mat.item_entrada WHERE sequencial_item_entrada = %1", "3.0000", "4.5000",
         {{"SELECT aliquota_icms_nfe FROM morvo_mat.item_entrada WHERE sequencial_item_entrada = %1", "12.5000"},
          {"SELECT aliquota_ipi_nfe || '/' || ipi || '/' || valor_desconto_item FROM morvo_mat.item_entrada "
           "WHERE sequencial_item_entrada = %1", "0.0000/0.0000/0.00"},
          {"SELECT liberado_valor_icms_nfe || '/' || liberado_valor_ipi_nfe || '/' || libera_valor_desoneracao "
           "FROM morvo_mat.item_entrada WHERE sequencial_item_entrada = %1", "1/0/0"}}},
        {"Q_Ordem_Compra_Entregue", {{"sequencial_nota_entrada", 700012}}, "NUMERO_ORDEM_COMPRA", 102,
         {{"SEQUENCIAL_NOTA_ENTRADA", 700012}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", 102}},
         "NUMERO_ORDEM_COMPRA", 101,
         "SELECT string_agg(numero_ordem_compra::text, ',') FROM morvo_mat.ordem_compra_entregue "
         "WHERE sequencial_nota_entrada = 700012 AND %1 > 0", "102", "101", {}},
        {"Q_Titulo_Pagar", {{"SEQUENCIAL_NOTA_ENTRADA", 700012}}, "SEQUENCIAL_TITULO_PAGAR", 990001,
         {{"SEQUENCIAL_TITULO_PAGAR", 990001}, {"CODIGO_FORNECEDOR", 100}, {"VALOR", 100.5},
          {"NUMERO_TITULO", QStringLiteral("1012/9")}, {"DATA_VENCIMENTO", vencimento},
          {"DATA_VENCIMENTO_ORIGINAL", vencimento}, {"SEQUENCIAL_NOTA_ENTRADA", 700012}, {"CODIGO_EMPRESA", 2},
          {"CODIGO_INDICE", 1}, {"ORIGEM", QStringLiteral("X")}},
         "VALOR", 99.25, "SELECT valor FROM morvo_fin.titulo_pagar WHERE sequencial_titulo_pagar = %1", "100.50", "99.25",
         {{"SELECT origem || '/' || multa || '/' || mora_diaria || '/' || valor_pago || '/' || despesas "
           "FROM morvo_fin.titulo_pagar WHERE sequencial_titulo_pagar = %1", "M/0.00/0.00/0.00/0.00"}}},
        {"Q_Grid_Tributacao", {{"sequencial_nota_entrada", 700012}, {"frete", 0}}, "SEQUENCIAL_TRIBUTACAO_ENTRADA", 990001,
         {{"SEQUENCIAL_TRIBUTACAO_ENTRADA", 990001}, {"SEQUENCIAL_NOTA_ENTRADA", 700012}, {"CODIGO_TIPO_IMPOSTO", 1},
          {"CODIGO_TIPO_TRIBUTACAO", 1}, {"CODIGO_NATUREZA_OPERACAO", 1101}, {"BASE_CALCULO", 10.0},
          {"ALIQUOTA", 12.0}, {"IMPOSTO_CREDITADO", 1.2}, {"ORIGEM", QStringLiteral("M")}},
         "BASE_CALCULO", 20.0,
         "SELECT base_calculo FROM morvo_mat.tributacao_entrada WHERE sequencial_tributacao_entrada = %1", "10.00",
         "20.00", {{"SELECT origem FROM morvo_mat.tributacao_entrada WHERE sequencial_tributacao_entrada = %1", "M"}}},
        {"Q_Outra_Tributacao", {{"sequencial_nota_entrada", 700012}, {"codigo_pais", 55}, {"frete", 0}},
         "SEQUENCIAL_TRIBUTACAO_ENTRADA", 990002,
         {{"SEQUENCIAL_TRIBUTACAO_ENTRADA", 990002}, {"SEQUENCIAL_NOTA_ENTRADA", 700012}, {"CODIGO_TIPO_IMPOSTO", 5},
          {"ALIQUOTA", 1.5}, {"IMPOSTO_CREDITADO", 0.15}, {"DESTACADO", 0}, {"LIBERADO_IMPOSTO_CREDITADO", 0}},
         "IMPOSTO_CREDITADO", rt::Value::null(),
         "SELECT imposto_creditado FROM morvo_mat.tributacao_entrada WHERE sequencial_tributacao_entrada = %1", "0.15",
         "0.00",
         {{"SELECT codigo_tipo_tributacao || '/' || base_calculo FROM morvo_mat.tributacao_entrada "
           "WHERE sequencial_tributacao_entrada = %1", "1/0.00"}}},
        {"Q_Frete_Nota", {{"sequencial_nota_entrada", 700004}}, "SEQUENCIAL_FRETE_NOTA_ENTRADA", 990001,
         {{"SEQUENCIAL_FRETE_NOTA_ENTRADA", 990001}, {"SEQUENCIAL_NOTA_FRETE", 700004}, {"SEQUENCIAL_NOTA_ENTRADA", 700012}},
         "SEQUENCIAL_NOTA_ENTRADA", 700001,
         "SELECT sequencial_nota_entrada FROM morvo_mat.frete_nota_entrada WHERE sequencial_frete_nota_entrada = %1",
         "700012", "700001", {}},
        {"Q_DistribuicaoCusto", {{"SEQUENCIAL_NOTA_ENTRADA", 700012}}, "ID_NOTA_ENTRADA_CUSTO", 990001,
         {{"ID_NOTA_ENTRADA_CUSTO", 990001}, {"SEQUENCIAL_NOTA_ENTRADA", 700012}, {"CODIGO_OBJETO_CUSTO", 20},
          {"CODIGO_EMPENHO", 3205}, {"VALOR", 50.25}, {"ORIGEM", QStringLiteral("M")}},
         "VALOR", 60.0, "SELECT valor FROM morvo_mat.nota_entrada_custo WHERE id_nota_entrada_custo = %1", "50.25",
         "60.00", {}},
        {"Q_HistoricoEquip", {{"sequencial_nota_entrada", 700012}}, "ID_HISTORICO_NOTA_EQUIPAMENTO", 990001,
         {{"ID_HISTORICO_NOTA_EQUIPAMENTO", 990001}, {"ID_BEM", 2}, {"SEQUENCIAL_NOTA_ENTRADA", 700012},
          {"OBSERVACOES", QStringLiteral("Revisão")}},
         "OBSERVACOES", QStringLiteral("Revisão completa"),
         "SELECT observacoes FROM morvo_mat.historico_nota_equipamento WHERE id_historico_nota_equipamento = %1",
         "Revisão", "Revisão completa", {}},
        {"Q_NotaEntradaInvoice", {{"sequencial_nota_entrada", 700012}}, "ID_NOTA_ENTRADA_INVOICE", 990001,
         {{"ID_NOTA_ENTRADA_INVOICE", 990001}, {"SEQUENCIAL_NOTA_ENTRADA", 700012}, {"ID_INVOICE", 1}, {"VALOR", 10.0}},
         "VALOR", 11.5, "SELECT valor FROM morvo_mat.nota_entrada_invoice WHERE id_nota_entrada_invoice = %1", "10.00",
         "11.50", {}},
        {"q_DocumentosRelacionados", {{"sequencial_nota_entrada", 700012}}, "ID_NOTA_ENTRADA_DOCUMENTOS", 990001,
         {{"ID_NOTA_ENTRADA_DOCUMENTOS", 990001}, {"SEQUENCIAL_NOTA_ENTRADA", 700012}, {"TIPO", QStringLiteral("E")},
          {"NOTA_ENTRADA_RELACIONADA", 700001}, {"NOTA_SAIDA_RELACIONADA", 0}, {"VALOR_RATEIO", 5.0},
          {"ESPECIE", QStringLiteral("NFE")}, {"NUMERO_DOCUMENTO", 1001}},
         "VALOR_RATEIO", 6.0,
         "SELECT valor_rateio FROM morvo_mat.nota_entrada_documentos WHERE id_nota_entrada_documentos = %1", "5.00",
         "6.00",
         // outgoing reference 0 is stored as Null; the producer columns only for kind 'P'
         {{"SELECT coalesce(nota_saida_relacionada::text, 'nulo') || '/' || coalesce(np_especie, 'nulo') || '/' || "
           "coalesce(np_numero_nota_fiscal_produtor::text, 'nulo') FROM morvo_mat.nota_entrada_documentos "
           "WHERE id_nota_entrada_documentos = %1", "nulo/nulo/nulo"}},
         false},
        {"Q_NotaEntradaAnexos", {{"SEQUENCIAL_NOTA_ENTRADA", 700012}}, "ID_NOTA_ENTRADA_ANEXOS", 990001,
         {{"ID_NOTA_ENTRADA_ANEXOS", 990001}, {"SEQUENCIAL_NOTA_ENTRADA", 700012},
          {"DESCRICAO", QStringLiteral("Comprovante")}, {"NOME_ARQUIVO", QStringLiteral("comprovante.pdf")}},
         "DESCRICAO", QStringLiteral("Comprovante de entrega"),
         "SELECT descricao FROM morvo_mat.nota_entrada_anexos WHERE id_nota_entrada_anexos = %1", "Comprovante",
         "Comprovante de entrega", {}},
        {"qryOrdCompAnimais", {{"sequencial_nota_entrada", 700012}}, "ID_NOTA_ENTRADA_ORD_COMP_GADO", 990001,
         {{"ID_NOTA_ENTRADA_ORD_COMP_GADO", 990001}, {"SEQUENCIAL_NOTA_ENTRADA", 700012}, {"ID_ORDEM_COMPRA_GADO", 5}},
         "ID_ORDEM_COMPRA_GADO", 6,
         "SELECT id_ordem_compra_gado FROM morvo_mat.nota_entrada_ordem_compra_gado "
         "WHERE id_nota_entrada_ord_comp_gado = %1", "5", "6", {}},
    };
    return c;
}

// The update object is a fixture member so that it outlives every query abre attaches it to during
// a test.
class AtualizacaoDatasets : public BaseDadosTest, public ::testing::WithParamInterface<CasoAtualizacao> {
  protected:
    std::unique_ptr<db::Query> abre(const CasoAtualizacao &c) { return abreEditavel(c.nome, c.parametros, m_upd); }
    // Posts the pending insert or edit into the cache, then applies and commits the cached
    // updates; all three run in this order so the change has reached the table before armazenado
    // reads it.
    static void grava(db::Query &q)
    {
        q.post();
        q.applyUpdates();
        q.commitUpdates();
    }
    // Substitutes the key for %1; the cast turns 990001.0 into the text 990001 without a fraction,
    // so the WHERE clause compares against a plain integer.
    static QString armazenado(const QString &sql, double chave)
    {
        return scalar(conn(), sql.arg(QString::number(qint64(chave))));
    }
    db::UpdateSQL m_upd;
};

TEST_P(AtualizacaoDatasets, InsereAlteraExclui)
{
    const CasoAtualizacao &c = GetParam();
    // Fills m_upd with the dataset's statements; it must run before abre, which attaches m_upd to
    // the new query.
    ASSERT_TRUE(ConfiguraUpdDatasetEditor(QString::fromLatin1(c.nome), m_upd));

    auto q = abre(c);
    // Fields not listed in novos keep what the dataset gives a new row; the statements derive the
    // columns checked in derivados.
    q->append();
    for (const auto &[campo, valor] : c.novos)
        q->fieldByName(campo)->setValue(valor);
    grava(*q);
    // Compares the text PostgreSQL returns, so the column's scale shows: quantity 3.0 reads back
    // as 3.0000.
    EXPECT_EQ(armazenado(c.confere, c.valorChave), c.antes);
    for (const auto &[sql, esperado] : c.derivados)
        EXPECT_EQ(armazenado(sql, c.valorChave), esperado) << sql.toStdString();

    // the reopened dataset shows the row, which is changed through it
    q = abre(c);
    // Reopening fetches the row from the table, so locate proves the insert reached it rather than
    // finding the cached row.
    ASSERT_TRUE(q->locate(c.chave, c.valorChave)) << c.nome;
    q->edit();
    // Only this one field changes; confere then reads the stored text, e.g. 99.25 for the title's
    // value.
    q->fieldByName(c.campo)->setValue(c.valorAlterado);
    grava(*q);
    EXPECT_EQ(armazenado(c.confere, c.valorChave), c.depois);

    // a change of the key itself (delivered orders are keyed by their columns) moves the row
    const rt::Value chave = c.campo == c.chave ? c.valorAlterado : rt::Value(c.valorChave);
    // For Q_Ordem_Compra_Entregue campo equals chave, so the row is found under its new number
    // 101; every other case keeps valorChave.
    q = abre(c);
    ASSERT_TRUE(q->locate(c.chave, chave));
    // A delete needs no post, so the cached delete goes straight to applyUpdates.
    q->deleteRecord();
    q->applyUpdates();
    q->commitUpdates();
    // A fresh query shows whether the delete reached the table.
    q = abre(c);
    // related documents are deleted by the tab's own statement, never through the dataset
    EXPECT_EQ(q->locate(c.chave, chave), !c.excluiPeloDataset) << c.nome;
    // Leaves the table as it was so the insert of key 990001 can run again.
    if (!c.excluiPeloDataset)
        execOk(conn(), QStringLiteral("DELETE FROM morvo_mat.nota_entrada_documentos WHERE id_nota_entrada_documentos = %1")
                           .arg(qint64(c.valorChave)));
}

// The generator turns each case's nome into the test name, e.g.
// Editor/AtualizacaoDatasets.InsereAlteraExclui/Q_Titulo_Pagar.
INSTANTIATE_TEST_SUITE_P(Editor, AtualizacaoDatasets, ::testing::ValuesIn(casos()),
                         [](const auto &info) { return std::string(info.param.nome); });

class AtualizacaoEditor : public BaseDadosTest {};

TEST_F(AtualizacaoEditor, SoOsDatasetsGravaveisTemAtualizacao)
{
    int gravaveis = 0;
    // A new UpdateSQL per dataset, so statements set for one name never carry over to the next.
    for (const QString &nome : DatasetsEditor()) {
        db::UpdateSQL upd;
        if (ConfiguraUpdDatasetEditor(nome, upd)) {
            ++gravaveis;
            // A writable dataset needs both a modify and an insert statement; a dataset that is
            // not writable must leave the modify statement empty.
            EXPECT_FALSE(upd.modifySQL().text().isEmpty()) << nome.toStdString();
            EXPECT_FALSE(upd.insertSQL().text().isEmpty()) << nome.toStdString();
        } else {
            EXPECT_TRUE(upd.modifySQL().text().isEmpty()) << nome.toStdString();
        }
    }
    // The writable datasets are exactly as many as the cases above, so making another dataset
    // writable also needs a new case.
    EXPECT_EQ(gravaveis, int(casos().size()));
    db::UpdateSQL upd;
    // A name the editor does not know is reported as not writable.
    EXPECT_FALSE(ConfiguraUpdDatasetEditor(QStringLiteral("Q_Desconhecido"), upd));
}

// A producer invoice typed by hand keeps its own columns; any other kind stores none of them.
TEST_F(AtualizacaoEditor, NotaProdutorDigitada)
{
    db::UpdateSQL upd;
    ASSERT_TRUE(ConfiguraUpdDatasetEditor(QStringLiteral("q_DocumentosRelacionados"), upd));
    auto documentos = abreEditavel("q_DocumentosRelacionados", {{"sequencial_nota_entrada", 700012}}, upd);
    db::Query &q = *documentos;
    // Kind P is the only one for which the insert fills the producer columns.
    q.append();
    // Text fields are given as const char * and converted to rt::Value.
    const std::pair<const char *, rt::Value> campos[] = {
        {"ID_NOTA_ENTRADA_DOCUMENTOS", 990010}, {"SEQUENCIAL_NOTA_ENTRADA", 700012}, {"TIPO", "P"},
        {"ESPECIE", "NFP"}, {"SERIE", "1"}, {"NUMERO_DOCUMENTO", 4321}, {"NP_MODELO_DOCUMENTO_FISCAL", 4},
        {"NP_ID_ENTIDADE", 10}, {"DATA_EMISSAO", rt::DateTime::encodeDate(2024, 5, 2)}, {"VALOR_RATEIO", 0.0}};
    for (const auto &[campo, valor] : campos)
        q.fieldByName(QString::fromLatin1(campo))->setValue(valor);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    // The producer columns are filled from the generic fields: ESPECIE, SERIE, NUMERO_DOCUMENTO,
    // the model and DATA_EMISSAO end up in np_ columns, here read back as NFP/1/4321/4/2024-05-02.
    EXPECT_EQ(scalar(conn(), "SELECT np_especie || '/' || np_serie || '/' || np_numero_nota_fiscal_produtor || '/' || "
                             "np_modelo_documento_fiscal || '/' || to_char(np_data_emissao, 'YYYY-MM-DD') "
                             "FROM morvo_mat.nota_entrada_documentos WHERE id_nota_entrada_documentos = 990010"),
              "NFP/1/4321/4/2024-05-02");
    // reopened, the row shows as a producer invoice typed by hand
    q.close();
    // Reopens with the parameters already bound, so the row comes back from the table.
    q.open();
    ASSERT_TRUE(q.locate(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 990010));
    // The stored kind P is shown as its description, and the number is read back from the producer
    // column into NUMERO_DOCUMENTO.
    EXPECT_EQ(q.fieldByName(QStringLiteral("TIPO"))->value().toString(), "Nota Fiscal Produtor");
    EXPECT_EQ(q.fieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->value().toDouble(), 4321);
    // Removes the row directly, because deleting through this dataset does not remove related
    // documents.
    execOk(conn(), "DELETE FROM morvo_mat.nota_entrada_documentos WHERE id_nota_entrada_documentos = 990010");
}

// Changing an advance title through the invoice keeps its origin: removing the invoice's titles later
// unlinks advance and contract titles instead of deleting them.
TEST_F(AtualizacaoEditor, TituloAlteradoMantemAOrigem)
{
    db::UpdateSQL upd;
    ASSERT_TRUE(ConfiguraUpdDatasetEditor(QStringLiteral("Q_Titulo_Pagar"), upd));
    auto titulos = abreEditavel("Q_Titulo_Pagar", {{"SEQUENCIAL_NOTA_ENTRADA", 700003}}, upd);
    db::Query &q = *titulos;
    // Invoice 700003 has exactly one title, the advance ADT-1003 reached through its due-date
    // link.
    ASSERT_EQ(q.recordCount(), 1);
    q.edit();
    // Only the due date changes, so the modify statement alone decides the stored origin.
    q.fieldByName(QStringLiteral("DATA_VENCIMENTO"))->setValue(rt::DateTime::encodeDate(2031, 2, 3));
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    // The origin stays A, unlike the insert case where ORIGEM X was stored as M.
    EXPECT_EQ(scalar(conn(), "SELECT origem || '/' || to_char(data_vencimento, 'YYYY-MM-DD') FROM morvo_fin.titulo_pagar "
                             "WHERE numero_titulo = 'ADT-1003'"),
              "A/2031-02-03");
}

} // namespace
