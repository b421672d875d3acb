// The header editor opened from the unified list on the suite's database, as the user opens it: new
// invoices, the state and enabling rules, the closing questions and the configuration-driven layout.
#include "../invoice_unified/ListaPelaExportacao.h"
#include "core/Exception.h"
#include "db/Field.h"
#include "db/Query.h"
#include "db/Session.h"
#include "framework/U_Erro.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo.h"
#include "invoice/unified/U_Nota_Entrada_Novo.h"
#include "invoice/unified/U_Nota_Entrada_Novo_SQL.h"
#include "invoice/unified_items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "module/Exports.h"
#include "xml_import/unified/U_Dados_XML_Novo.h"
#include "ui/Application.h"
#include "ui/DBCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/GridView.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

#include <ctime>
#include <iostream>
#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class EditorCabecalho : public ListaPelaExportacaoTest {
  protected:
    void SetUp() override
    {
        ListaPelaExportacaoTest::SetUp();
        FalhaNoFormularioDeErro();
    }
    // Opens the editor on one invoice (reopening the list on it) and runs the script while it is shown.
    void abreNota(double chave, const std::function<void(TF_Nota_Entrada_Detalhe_Novo &)> &script)
    {
        TF_Nota_Entrada_Novo &lista = abreLista();
        MostraSoANota(lista, chave);
        ASSERT_EQ(lista.Q_Nota_Entrada->recordCount(), 1) << chave;
        NoEditor([&] { lista.B_AlteraClick(nullptr); }, script, DescartaPendente);
    }
    // Opens the editor for a new invoice and runs the script while it is shown.
    void novaNota(const std::function<void(TF_Nota_Entrada_Detalhe_Novo &)> &script)
    {
        TF_Nota_Entrada_Novo &lista = abreLista();
        NoEditor([&] { lista.B_NovoClick(nullptr); }, script);
    }
    static void defineCampo(TF_Nota_Entrada_Detalhe_Novo &ed, const char *campo, const rt::Value &v)
    {
        ed.MainTable->fieldByName(QString::fromLatin1(campo))->setValue(v);
    }
    static rt::Value campo(TF_Nota_Entrada_Detalhe_Novo &ed, const char *nome)
    {
        return ed.MainTable->fieldByName(QString::fromLatin1(nome))->value();
    }
    // A data-aware edit that the state rules locked: read-only (or disabled).
    static bool travado(ui::DBEdit *e) { return e->ReadOnly() || e->isReadOnly() || !e->Enabled(); }
    QString sql(const char *texto) { return scalar(m_conn, texto); }
};

// A new invoice typed in the editor: category, supplier found by its CNPJ, number, dates and total; saved.
TEST_F(EditorCabecalho, NovaNotaPelaCategoriaEFornecedorPorCnpj)
{
    const QString antes = sql("SELECT count(*) FROM morvo_mat.nota_entrada");
    novaNota([this](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_EQ(ed.MainTable->state(), db::DataSetState::Insert);
        // the editable identification of a new invoice
        EXPECT_TRUE(ed.DBEdit28->Enabled());
        EXPECT_TRUE(ed.DBEdit4->Enabled());
        EXPECT_TRUE(ed.DBEdit5->Enabled());
        EXPECT_EQ(ed.auxT, 0);
        defineCampo(ed, "SEQUENCIAL_CATEGORIA_ENTRADA", 1);
        ed.DBEdit28Exit(ed.DBEdit28);
        EXPECT_EQ(campo(ed, "NOME_CATEGORIA").toString().toStdString(), "COMPRA DE MERCADORIAS");
        EXPECT_EQ(ed.Label1->Caption().toStdString(), "Fornecedor");
        defineCampo(ed, "CGC_FORNECEDOR", QStringLiteral("12345678000195"));
        ed.DBEdtCNPJPessoaExit(ed.DBEdtCNPJPessoa);
        EXPECT_EQ(campo(ed, "CODIGO_FORNECEDOR").toString(),
                  sql("SELECT codigo_fornecedor FROM morvo_mat.fornecedor WHERE cgc = '12345678000195'"));
        EXPECT_FALSE(campo(ed, "RAZAO_SOCIAL_FORNECEDOR").toString().isEmpty());
        // a model without an access key
        defineCampo(ed, "CODIGO_MODELO_DOCUMENTO", QStringLiteral("01"));
        ed.DBEdtModeloDocumentoExit(ed.DBEdtModeloDocumento);
        defineCampo(ed, "NOTA_ENTRADA", 99123);
        if (campo(ed, "SERIE").isBlank()) defineCampo(ed, "SERIE", QStringLiteral("1"));
        if (campo(ed, "ESPECIE").isBlank()) defineCampo(ed, "ESPECIE", QStringLiteral("NFE"));
        defineCampo(ed, "DATA_EMISSAO", rt::DateTime::today());
        defineCampo(ed, "VALOR_TOTAL", 250.0);
        defineCampo(ed, "TOTAL_PRODUTOS", 250.0);
        try {
            ed.B_GravaClick(ed.B_Grava);
        } catch (...) {
            ADD_FAILURE() << ui::App().Messages().join(QStringLiteral(" | ")).toStdString();
            throw;
        }
        EXPECT_FALSE(ed.isVisible());
    });
    EXPECT_EQ(sql("SELECT count(*) FROM morvo_mat.nota_entrada").toInt(), antes.toInt() + 1);
    EXPECT_EQ(sql("SELECT codigo_fornecedor || '/' || sequencial_categoria_entrada || '/' || valor_total FROM "
                  "morvo_mat.nota_entrada WHERE nota_entrada = 99123")
                  .toStdString(),
              sql("SELECT codigo_fornecedor FROM morvo_mat.fornecedor WHERE cgc = '12345678000195'").toStdString() + "/1/250.00");
}

// State rules at opening, by the invoice's state and origin.
TEST_F(EditorCabecalho, RegrasPorSituacao)
{
    // closed (F): read-only, reopen caption, viewing and protocol buttons
    abreNota(700002, [](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_EQ(ed.b_conferir_nota->Caption().toStdString(), "&Reabrir Nota");
        EXPECT_EQ(ed.FecharNota1->Caption().toStdString(), "Reabrir Nota");
        for (ui::DBEdit *e : {ed.DBEdit4, ed.DBEdit1, ed.DBEdtCNPJPessoa, ed.DBEdit_ChaveAcessoNFe, ed.DBEdtModeloDocumento,
                              ed.DBEdit3, ed.DBEdit32, ed.DBEdit16})
            EXPECT_TRUE(travado(e)) << e->name().toStdString();
        EXPECT_TRUE(ed.b_modifica_item->Enabled());
        EXPECT_TRUE(ed.b_ModificaCusto->Enabled());
        EXPECT_FALSE(ed.b_add_item->Enabled());
        EXPECT_FALSE(ed.b_exclui_item->Enabled());
        EXPECT_TRUE(ed.btnProtocolo->Enabled());
        EXPECT_TRUE(ed.Protocolo1->Enabled());
        EXPECT_TRUE(ed.b_conferir_nota->Enabled());
        EXPECT_FALSE(ed.b_baixar->Enabled());
    });
    // awaiting analysis (O): the analysis lock leaves items, conference and purchase divergences
    abreNota(700008, [](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_EQ(ed.b_conferir_nota->Caption().toStdString(), "&Fechar Nota");
        EXPECT_EQ(ed.FecharNota1->Caption().toStdString(), "Fechar Nota");
        EXPECT_FALSE(ed.b_conferir_nota->Enabled());
        EXPECT_FALSE(ed.B_Grava->Enabled());
        EXPECT_FALSE(ed.btnProtocolo->Enabled());
        EXPECT_FALSE(ed.pnTopoEsquerdo->Enabled());
        for (ui::TabSheet *t : {ed.TabSheetItens, ed.TabSheetConferencia, ed.tbsDivergenciaCompra})
            EXPECT_TRUE(t->Enabled()) << t->name().toStdString();
        for (ui::TabSheet *t : {ed.TabSheetImpostos, ed.TabSheetCusto, ed.tabAnexos, ed.tbsTransporte, ed.tbsDivergenciaNota})
            EXPECT_FALSE(t->Enabled()) << t->name().toStdString();
        for (ui::GroupBox *g : {ed.GroupBox1, ed.GrCusto, ed.GrTitulo})
            EXPECT_FALSE(g->Enabled()) << g->name().toStdString();
        EXPECT_TRUE(ed.b_EnviarAnalise->Enabled());
    });
    // open and imported (A, IMPORTADA = 1): side panels read-only, items and orders not added, IPI editable
    execOk(m_conn, "UPDATE morvo_mat.nota_entrada SET importada = 1, situacao = 'A' WHERE sequencial_nota_entrada = 700001");
    abreNota(700001, [](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_EQ(ed.b_conferir_nota->Caption().toStdString(), "&Fechar Nota");
        for (ui::DBEdit *e : {ed.DBEdit_ChaveAcessoNFe, ed.DBEdit32, ed.DBEdit20, ed.DBEdit21, ed.DBEdit16, ed.DBEdit13,
                              ed.DBEdit23, ed.DBContaCorrente, ed.DBEdit12})
            EXPECT_TRUE(travado(e)) << e->name().toStdString();
        EXPECT_FALSE(ed.b_add_item->Enabled());
        EXPECT_FALSE(ed.b_add_ordem->Enabled());
        EXPECT_TRUE(ed.DBEdit27->Enabled());
        EXPECT_FALSE(ed.DBEdit27->ReadOnly());
        EXPECT_FALSE(travado(ed.DBEdit10));
    });
    execOk(m_conn, "UPDATE morvo_mat.nota_entrada SET importada = 0 WHERE sequencial_nota_entrada = 700001");
}

// Number, partner, currency, species, series and dates lock while the invoice has items or payables, and
// are free again once both are gone (at the next page change).
TEST_F(EditorCabecalho, IdentificacaoTravadaComItensOuTitulos)
{
    const double nota = 700025;
    execOk(m_conn, "DELETE FROM morvo_mat.item_entrada WHERE sequencial_nota_entrada = 700025");
    execOk(m_conn, "DELETE FROM morvo_mat.vencimentos_nota WHERE sequencial_nota_entrada = 700025");
    execOk(m_conn, "DELETE FROM morvo_fin.titulo_pagar WHERE sequencial_nota_entrada = 700025");
    // no generation from purchase orders while the items tab is entered; a model saved without access key
    execOk(m_conn, "UPDATE morvo_mat.nota_entrada SET id_modelo_documento_efd = 1 WHERE sequencial_nota_entrada = 700025");
    execOk(m_conn, "UPDATE morvo.config_morvo SET gerar_item_entrada = 0");
    abreNota(nota, [this](TF_Nota_Entrada_Detalhe_Novo &ed) {
        auto identificacao = [&ed] {
            return std::vector<ui::Control *>{ed.DBEdit25, ed.DBEdit30, ed.DBEdit1,     ed.DBEdtCNPJPessoa, ed.DBEdit31,
                                              ed.DBEdit2,  ed.DBEdit3,  ed.DBDateEdit1, ed.dbDataEmissao};
        };
        auto livre = [&](const char *quando) {
            for (ui::Control *c : identificacao())
                EXPECT_TRUE(c->Enabled()) << quando << ": " << c->name().toStdString();
            EXPECT_FALSE(ed.DBDateEdit1->ReadOnly()) << quando;
            // the number follows the category edit, locked for an existing invoice
            EXPECT_EQ(ed.DBEdit4->Enabled(), ed.DBEdit28->Enabled()) << quando;
        };
        auto preso = [&](const char *quando) {
            for (ui::Control *c : identificacao())
                if (c != ed.DBDateEdit1 && c != ed.dbDataEmissao)
                    EXPECT_FALSE(c->Enabled()) << quando << ": " << c->name().toStdString();
            EXPECT_FALSE(ed.DBEdit4->Enabled()) << quando;
            EXPECT_TRUE(ed.DBDateEdit1->ReadOnly()) << quando;
            EXPECT_TRUE(ed.dbDataEmissao->ReadOnly()) << quando;
        };
        livre("sem itens nem títulos");
        execOk(
            m_conn,
            "INSERT INTO morvo_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
            "codigo_almoxarifado, quantidade, valor_unitario, valor_total) VALUES (nextval('morvo_mat.sq_item_entrada'), 700025, "
            "5001, 1, 1, 10, 10)");
        ASSERT_EQ(ed.PageControl1->ActivePage(), ed.TabSheetItens);
        ed.PageControl1Change(ed.PageControl1);
        preso("com um item");
        execOk(m_conn, "DELETE FROM morvo_mat.item_entrada WHERE sequencial_nota_entrada = 700025");
        ed.PageControl1Change(ed.PageControl1);
        livre("item excluído");
        execOk(m_conn, "INSERT INTO morvo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_fornecedor, data_vencimento, valor, "
                       "numero_titulo, sequencial_nota_entrada, codigo_empresa) SELECT nextval('morvo_fin.sq_titulo_pagar'), "
                       "codigo_fornecedor, data_entrada + 30, 10, 'T-1', 700025, codigo_empresa FROM morvo_mat.nota_entrada "
                       "WHERE sequencial_nota_entrada = 700025");
        // the financial tab reopens the payables after the lock was decided: the lock follows at the next change
        ed.PageControl1->SetActivePage(ed.TabSheetCusto);
        ed.PageControl1Change(ed.PageControl1);
        EXPECT_EQ(ed.Q_Titulo_Pagar->recordCount(), 1);
        ed.PageControl1Change(ed.PageControl1);
        preso("com um título");
        execOk(m_conn, "DELETE FROM morvo_fin.titulo_pagar WHERE sequencial_nota_entrada = 700025");
        ed.PageControl1Change(ed.PageControl1);
        ed.PageControl1Change(ed.PageControl1);
        livre("título excluído");
        ed.MainTable->cancel();
    });
    execOk(m_conn, "UPDATE morvo.config_morvo SET gerar_item_entrada = 1");
}

// A category whose ICMS credit is on permanent assets locks the due-date buttons of an open invoice.
TEST_F(EditorCabecalho, CreditoIcmsAtivoPermanenteTravaVencimentos)
{
    execOk(
        m_conn,
        "UPDATE morvo_mat.categoria_nota_entrada SET credito_icms_ativo_permanente = 1 WHERE sequencial_categoria_entrada = 1");
    abreNota(700025, [](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_EQ(ed.v_credito_icms_ativo_permanente, 1);
        for (ui::SpeedButton *b : {ed.b_add_vencimento, ed.b_modifica_vencimento, ed.b_exclui_vencimento})
            EXPECT_FALSE(b->Enabled()) << b->name().toStdString();
        for (ui::MenuItem *m : {ed.Adiciona2, ed.Modifica2, ed.Exclui2})
            EXPECT_FALSE(m->Enabled()) << m->name().toStdString();
        EXPECT_TRUE(ed.grd_Titulo_Pagar->Enabled());
    });
    execOk(
        m_conn,
        "UPDATE morvo_mat.categoria_nota_entrada SET credito_icms_ativo_permanente = 0 WHERE sequencial_categoria_entrada = 1");
    abreNota(700025, [](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_EQ(ed.v_credito_icms_ativo_permanente, 0);
        for (ui::SpeedButton *b : {ed.b_add_vencimento, ed.b_modifica_vencimento, ed.b_exclui_vencimento})
            EXPECT_TRUE(b->Enabled()) << b->name().toStdString();
    });
}

// Leaving an invoice with divergences asks; No keeps the editor open with the header editable.
TEST_F(EditorCabecalho, SairComDivergenciasPergunta)
{
    abreNota(700005, [](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ui::App().Answer(ui::mrNo, QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"));
        ed.MainTable->cancel();
        ed.Close();
        EXPECT_TRUE(ed.isVisible());
        EXPECT_EQ(ed.MainTable->state(), db::DataSetState::Edit);
        ui::App().Answer(ui::mrYes, QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"));
        ed.Close();
        EXPECT_FALSE(ed.isVisible());
        EXPECT_EQ(ui::App().PendingAnswers(), 0u);
    });
    // the list stands again on its rows
    EXPECT_TRUE(F_Nota_Entrada_Novo->Q_Nota_Entrada->active());
}

// With the Invoices tab the invoices must add up to the invoice total: a question before closing, an
// error when the footer passes the total.
TEST_F(EditorCabecalho, TotalDasInvoices)
{
    execOk(m_conn, "UPDATE morvo_mat.categoria_nota_entrada SET utiliza_invoice = 1 WHERE sequencial_categoria_entrada = 1");
    execOk(m_conn, "UPDATE morvo_mat.nota_entrada SET valor_total = 1000 WHERE sequencial_nota_entrada = 700025");
    execOk(m_conn, "INSERT INTO morvo_mat.nota_entrada_invoice (id_nota_entrada_invoice, sequencial_nota_entrada, valor) "
                   "VALUES (91001, 700025, 500), (91002, 700025, 400)");
    abreNota(700025, [this](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_TRUE(ed.TabInvoice->TabVisible());
        ed.view_NotaEntradaInvoiceSummary();
        EXPECT_EQ(ed.valor_total_invoice.toDouble(), 900.0);
        const QString pergunta =
            QStringLiteral("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?");
        ui::App().Answer(ui::mrNo, pergunta);
        ed.Close();
        EXPECT_TRUE(ed.isVisible());
        // over the total: the footer's error
        execOk(m_conn, "UPDATE morvo_mat.nota_entrada_invoice SET valor = 700 WHERE id_nota_entrada_invoice = 91002");
        ed.Q_NotaEntradaInvoice->close();
        ed.Q_NotaEntradaInvoice->open();
        ui::App().ResetScript();
        ui::App().SetAutoAcknowledge(true);
        ed.view_NotaEntradaInvoiceSummary();
        EXPECT_EQ(ed.valor_total_invoice.toDouble(), 1200.0);
        EXPECT_TRUE(ui::App().Messages().contains(
            QStringLiteral("A soma das despesas por Invoice não pode ultrapassar o Valor Total da Nota! ")));
        ui::App().Answer(ui::mrYes, pergunta);
        ed.Close();
        EXPECT_FALSE(ed.isVisible());
    });
    execOk(m_conn, "DELETE FROM morvo_mat.nota_entrada_invoice WHERE sequencial_nota_entrada = 700025");
    execOk(m_conn, "UPDATE morvo_mat.categoria_nota_entrada SET utiliza_invoice = 0 WHERE sequencial_categoria_entrada = 1");
}

// The document and complement numbers by the two configuration switches.
TEST_F(EditorCabecalho, DocumentoENumeroComplemento)
{
    struct Caso {
        int documento, complemento;
        bool docVisivel, complVisivel, aVisivel;
        int docLeft, complLeft, docOrdem, complOrdem;
    };
    const Caso casos[] = {{1, 1, true, true, true, 240, 316, 3, 4},
                          {1, 0, true, false, false, 240, 316, 3, 4},
                          {0, 1, false, true, false, 316, 240, 4, 3},
                          {0, 0, false, false, false, 316, 240, 4, 3}};
    for (const Caso &c : casos) {
        execOk(m_conn,
               QStringLiteral("UPDATE morvo.config_morvo SET documento_nota_entrada = %1, visualiza_numero_complemento = %2")
                   .arg(c.documento)
                   .arg(c.complemento));
        abreNota(700025, [&c](TF_Nota_Entrada_Detalhe_Novo &ed) {
            const std::string caso = std::to_string(c.documento) + "/" + std::to_string(c.complemento);
            EXPECT_EQ(ed.DBEdit25->Visible(), c.docVisivel) << caso;
            EXPECT_EQ(ed.DBEdit30->Visible(), c.complVisivel) << caso;
            EXPECT_EQ(ed.Label29->Visible(), c.aVisivel) << caso;
            EXPECT_EQ(ed.DBEdit25->Left(), c.docLeft) << caso;
            EXPECT_EQ(ed.DBEdit30->Left(), c.complLeft) << caso;
            EXPECT_EQ(ed.DBEdit25->TabOrder(), c.docOrdem) << caso;
            EXPECT_EQ(ed.DBEdit30->TabOrder(), c.complOrdem) << caso;
        });
        LibExit();
        DBSync(nullptr, m_conn, nullptr);
    }
    execOk(m_conn, "UPDATE morvo.config_morvo SET documento_nota_entrada = 1, visualiza_numero_complemento = 0");
}

// Model "06" (electricity) shows the energy tab and fills the empty codes from the company's parameters.
TEST_F(EditorCabecalho, AbaEnergiaModelo06)
{
    abreNota(700025, [](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_FALSE(ed.tbsEnergia->TabVisible());
        defineCampo(ed, "CODIGO_TIPO_LIGACAO", rt::Value::null());
        defineCampo(ed, "CODIGO_GRUPO_TENSAO", 0);
        // typed in the model edit and left
        defineCampo(ed, "CODIGO_MODELO_DOCUMENTO", QStringLiteral("06"));
        ed.DBEdtModeloDocumentoExit(ed.DBEdtModeloDocumento);
        EXPECT_TRUE(ed.tbsEnergia->TabVisible());
        EXPECT_TRUE(ed.pnlPageControl2->Visible());
        EXPECT_EQ(campo(ed, "CODIGO_TIPO_LIGACAO").toInt(), 3);
        EXPECT_EQ(campo(ed, "CODIGO_GRUPO_TENSAO").toInt(), 2);
        // a code already given stays
        defineCampo(ed, "CODIGO_TIPO_LIGACAO", 1);
        ed.ConfiguraAbaEnergia();
        EXPECT_EQ(campo(ed, "CODIGO_TIPO_LIGACAO").toInt(), 1);
        // another model hides the tab and clears both codes
        defineCampo(ed, "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55"));
        ed.ConfiguraAbaEnergia();
        EXPECT_FALSE(ed.tbsEnergia->TabVisible());
        EXPECT_EQ(campo(ed, "CODIGO_TIPO_LIGACAO").toInt(), 0);
        EXPECT_EQ(campo(ed, "CODIGO_GRUPO_TENSAO").toInt(), 0);
        ed.MainTable->cancel();
    });
}

// Entering the financial tab saves the header; the cost group shows only from the configured start date on.
TEST_F(EditorCabecalho, AbaFinanceiraGrupoDeCusto)
{
    execOk(m_conn, "UPDATE morvo_mat.nota_entrada SET id_modelo_documento_efd = 1 WHERE sequencial_nota_entrada = 700025");
    struct Caso {
        const char *inicio; // start date relative to the entry date, or NULL
        bool visivel;
    };
    const Caso casos[] = {
        {"CAST(NULL AS TIMESTAMP)", false}, {"data_entrada + 1", false}, {"data_entrada", true}, {"data_entrada - 30", true}};
    for (const Caso &c : casos) {
        execOk(m_conn, QStringLiteral("UPDATE morvo.config_morvo SET data_sistema_custo_ne = (SELECT %1 FROM "
                                      "morvo_mat.nota_entrada WHERE sequencial_nota_entrada = 700025)")
                           .arg(QString::fromLatin1(c.inicio)));
        abreNota(700025, [this, &c](TF_Nota_Entrada_Detalhe_Novo &ed) {
            ed.MainTable->fieldByName(QStringLiteral("OBSERVACOES"))->setValue(QString::fromLatin1(c.inicio));
            ed.PageControl1->SetActivePage(ed.TabSheetCusto);
            ed.PageControl1Change(ed.PageControl1);
            EXPECT_EQ(ed.GrCusto->Visible(), c.visivel) << c.inicio;
            // saved and back in edit
            EXPECT_EQ(ed.MainTable->state(), db::DataSetState::Edit) << c.inicio;
            EXPECT_EQ(sql("SELECT observacoes FROM morvo_mat.nota_entrada WHERE sequencial_nota_entrada = 700025").toStdString(),
                      std::string(c.inicio));
        });
    }
    execOk(m_conn, "UPDATE morvo.config_morvo SET data_sistema_custo_ne = NULL");
}

// Entering the items tab of an invoice without items generates them from its delivered purchase orders,
// saving the header first unless the invoice is closed.
TEST_F(EditorCabecalho, AbaItensGeraItensDasOrdens)
{
    execOk(m_conn, "UPDATE morvo_mat.nota_entrada SET id_modelo_documento_efd = 1 WHERE sequencial_nota_entrada = 700025");
    execOk(m_conn, "INSERT INTO morvo_mat.ordem_compra_entregue (sequencial_nota_entrada, ano_ordem_compra, numero_ordem_compra) "
                   "SELECT 700025, ano_ordem_compra, numero_ordem_compra FROM morvo_mat.ordem_compra_entregue "
                   "WHERE sequencial_nota_entrada = 700001");
    const int itensDaOrdem = sql("SELECT count(*) FROM morvo_mat.item_compra c JOIN morvo_mat.ordem_compra_entregue e "
                                 "ON e.ano_ordem_compra = c.ano_ordem_compra AND e.numero_ordem_compra = c.numero_ordem_compra "
                                 "WHERE e.sequencial_nota_entrada = 700025 AND c.quantidade > coalesce(c.quantidade_recebida, 0) "
                                 "AND coalesce(c.codigo_almoxarifado, 0) > 0")
                                 .toInt();
    ASSERT_GT(itensDaOrdem, 0);
    for (const char *situacao : {"A", "F"}) {
        execOk(m_conn, "DELETE FROM morvo_mat.item_entrada WHERE sequencial_nota_entrada = 700025");
        execOk(m_conn, QStringLiteral("UPDATE morvo_mat.nota_entrada SET situacao = '%1', observacoes = NULL WHERE "
                                      "sequencial_nota_entrada = 700025")
                           .arg(QString::fromLatin1(situacao)));
        abreNota(700025, [&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            EXPECT_TRUE(ed.Q_Item_Entrada->isEmpty());
            ed.MainTable->fieldByName(QStringLiteral("OBSERVACOES"))->setValue(QStringLiteral("gerada"));
            ed.PageControl1->SetActivePage(ed.TabSheetItens);
            ed.PageControl1Change(ed.PageControl1);
            EXPECT_EQ(ed.Q_Item_Entrada->recordCount(), itensDaOrdem) << situacao;
            // a closed invoice is not saved
            EXPECT_EQ(sql("SELECT coalesce(observacoes, '-') FROM morvo_mat.nota_entrada WHERE sequencial_nota_entrada = 700025")
                          .toStdString(),
                      situacao == std::string("F") ? "-" : "gerada")
                << situacao;
        });
    }
    execOk(m_conn, "UPDATE morvo_mat.nota_entrada SET situacao = 'A' WHERE sequencial_nota_entrada = 700025");
    execOk(m_conn, "DELETE FROM morvo_mat.ordem_compra_entregue WHERE sequencial_nota_entrada = 700025");
    execOk(m_conn, "DELETE FROM morvo_mat.item_entrada WHERE sequencial_nota_entrada = 700025");
}

// The header's discount edit is free only while no item carries a discount; "S" writes the items' sum.
TEST_F(EditorCabecalho, DescontoDoCabecalhoPelosItens)
{
    const QString item =
        sql("SELECT min(sequencial_item_entrada) FROM morvo_mat.item_entrada WHERE sequencial_nota_entrada = 700001");
    abreNota(700001, [this, &item](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TF_Nota_Entrada_Detalhe_Item_Novo *itens = F_Nota_Entrada_Detalhe_Item_Novo;
        ASSERT_TRUE(itens);
        // at show: no item discount
        EXPECT_TRUE(ed.DBEdit8->Enabled());
        execOk(m_conn, "UPDATE morvo_mat.item_entrada SET valor_desconto_item = 5 WHERE sequencial_item_entrada = " + item);
        struct Caso {
            const char *gravar;
            double desconto, item;
            bool livre;
            double descontos; // the header's DESCONTOS afterwards (-1: unchanged)
        };
        const Caso casos[] = {
            {"N", 0, 0, false, -1},               // the stored item discount counts
            {"N", 0, item.toDouble(), true, -1},  // ... but not for the item being edited
            {"N", 3, item.toDouble(), false, -1}, // whose new discount counts instead
            {"S", 2, 0, false, 7},                // "S": stored sum plus the given discount
        };
        for (const Caso &c : casos) {
            itens->configurarCampoDesconto(QString::fromLatin1(c.gravar), c.desconto, c.item);
            EXPECT_EQ(ed.DBEdit8->Enabled(), c.livre) << c.gravar << c.desconto << "/" << c.item;
            EXPECT_EQ(ed.DBEdit8->GetColor(), c.livre ? ui::clWindow : ui::clMenu);
            if (c.descontos >= 0) EXPECT_EQ(campo(ed, "DESCONTOS").toDouble(), c.descontos);
        }
        execOk(m_conn, "UPDATE morvo_mat.item_entrada SET valor_desconto_item = 0 WHERE sequencial_item_entrada = " + item);
    });
}

// The list owns the editor and the import dialog; both go with it, and the editor's item editor with the editor.
TEST_F(EditorCabecalho, FormulariosDaLista)
{
    TF_Nota_Entrada_Novo &lista = abreLista();
    ASSERT_TRUE(lista.F_Nota_Entrada_Detalhe_Novo);
    ASSERT_TRUE(lista.F_Dados_XML_Novo);
    EXPECT_EQ(lista.F_Nota_Entrada_Detalhe_Novo->owner(), &lista);
    EXPECT_EQ(lista.F_Dados_XML_Novo->owner(), &lista);
    EXPECT_TRUE(F_Nota_Entrada_Detalhe_Novo);
    EXPECT_TRUE(F_Nota_Entrada_Detalhe_Item_Novo);
    lista.Free();
    EXPECT_FALSE(F_Nota_Entrada_Detalhe_Novo);
    EXPECT_FALSE(F_Dados_XML_Novo);
    EXPECT_FALSE(F_Nota_Entrada_Detalhe_Item_Novo);
}

// With NE_CAPTURA_EDITOR naming a file, the editor on an open invoice with items is saved there as an
// image (for the documentation; run under a real X server such as xvfb-run for native rendering).
TEST_F(EditorCabecalho, Captura)
{
    const QString arquivo = qEnvironmentVariable("NE_CAPTURA_EDITOR");
    if (arquivo.isEmpty()) GTEST_SKIP() << "NE_CAPTURA_EDITOR not set";
    abreNota(700001, [&arquivo](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.SetWindowState(ui::WindowState::Normal);
        ed.resize(1280, 820);
        ui::App().ProcessMessages();
        EXPECT_TRUE(ed.grab().save(arquivo));
    });
}

} // namespace
