// The unified list opened through its export on the suite's database, as the host opens it.
#include "ListaPelaExportacao.h"
#include "invoice/unified/U_Nota_Entrada_Novo.h"
#include "module/Exports.h"
#include "invoice/unified/U_Nota_Entrada_Novo_SQL.h"
#include "ui/DBGrid.h"
#include "ui/DBCtrls.h"
#include "ui/StdCtrls.h"

#include <QRegularExpression>
#include <algorithm>

#include "db/Field.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "db/Session.h"
#include "ui/Application.h"

#include <ctime>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Uses the export-opening fixture unchanged.
class ListaExportacao : public ListaPelaExportacaoTest {};

TEST_F(ListaExportacao, AbreNosUltimos60DiasDaEmpresa)
{
    int linhas = -1;
    QStringList situacoes;
    // The handler must be registered before the export call. It counts the rows while the list is
    // modal, then closes the list with mrOk.
    ui::App().OnModal(QStringLiteral("TF_Nota_Entrada_Novo"), [&](ui::Form &f) {
        auto &lista = dynamic_cast<TF_Nota_Entrada_Novo &>(f);
        linhas = lista.Q_Nota_Entrada->recordCount();
        for (lista.Q_Nota_Entrada->first(); !lista.Q_Nota_Entrada->eof(); lista.Q_Nota_Entrada->next())
            situacoes << lista.Q_Nota_Entrada->fieldByName(QStringLiteral("SITUACAO"))->asString();
        f.SetModalResult(ui::mrOk);
    });
    // The count must equal the company 1 invoices in states A, D, V, O or L entered within the
    // last 60 days.
    Ex_F_Nota_Entrada_Novo(nullptr, true);
    EXPECT_EQ(QString::number(linhas),
              scalar(m_conn, "SELECT count(*) FROM morvo_mat.nota_entrada WHERE codigo_empresa = 1 AND situacao IN "
                             "('A','D','V','O','L') AND data_entrada >= trunc(LOCALTIMESTAMP(0)) - 60"));
    EXPECT_GT(linhas, 0);
    situacoes.removeDuplicates();
    situacoes.sort();
    // Duplicates are removed and the states sorted, so the data must contain exactly A, D, L and
    // V.
    EXPECT_EQ(situacoes.join(QString()).toStdString(), "ADLV");
}

TEST_F(ListaExportacao, ChaveDesligadaRecusaATela)
{
    // With the unified-invoice flag off, the export only shows the message.
    execOk(m_conn, "UPDATE morvo.config_morvo SET ativa_nota_entrada_unificada = 0");
    Ex_F_Nota_Entrada_Novo(nullptr, false);
    // Pending messages are processed before the recorded dialogs are read.
    ui::App().ProcessMessages();
    ASSERT_FALSE(ui::App().Dialogs().empty());
    EXPECT_EQ(ui::App().Dialogs().front().text.toStdString(),
              "É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro \"Ativa Nota de "
              "Entrada Unificada\" nas Configurações do Sistema!\" ");
    // The refused export leaves the form global null.
    EXPECT_FALSE(F_Nota_Entrada_Novo);
}

} // namespace

namespace {

// A new invoice typed on the list's header query: refused by the header checks, then saved.
TEST_F(ListaExportacao, NovaNotaRecusadaEGravada)
{
    // Opening with false keeps the list alive in F_Nota_Entrada_Novo so its header query can be
    // driven.
    Ex_F_Nota_Entrada_Novo(nullptr, false);
    ASSERT_TRUE(F_Nota_Entrada_Novo);
    db::Query &q = *F_Nota_Entrada_Novo->Q_Nota_Entrada;
    // the supplier found by its CNPJ
    const QString fornecedor = scalar(m_conn, "SELECT codigo_fornecedor FROM morvo_mat.fornecedor WHERE cgc = '12345678000195'");
    // Fills the header fields the checks need. The supplier code arrives as text and is stored as
    // a number.
    auto preenche = [&](const QString &codigo, double numero) {
        q.fieldByName("CODIGO_FORNECEDOR")->setValue(codigo.toDouble());
        q.fieldByName("RAZAO_SOCIAL_FORNECEDOR")->setValue(QStringLiteral("Fornecedor"));
        q.fieldByName("NOTA_ENTRADA")->setValue(numero);
        q.fieldByName("SERIE")->setValue(QStringLiteral("1"));
        q.fieldByName("ESPECIE")->setValue(QStringLiteral("NFE"));
        q.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA")->setValue(1);
        q.fieldByName("ID_MODELO_DOCUMENTO_EFD")->setValue(1);
        q.fieldByName("CODIGO_MODELO_DOCUMENTO")->setValue(QStringLiteral("01"));
        q.fieldByName("DATA_EMISSAO")->setValue(rt::DateTime::today());
        q.fieldByName("VALOR_TOTAL")->setValue(250.0);
    };
    // Each attempt clears scripted answers and acknowledges messages automatically. An Abort
    // returns the last message text, or "?" when none was shown. An empty string means the post
    // went through.
    auto grava = [&]() -> QString {
        ui::App().ResetScript();
        ui::App().SetAutoAcknowledge(true);
        try {
            q.post();
            return {};
        } catch (const rt::Abort &) {
            return ui::App().Dialogs().empty() ? QStringLiteral("?") : ui::App().Dialogs().back().text;
        }
    };
    q.insert();
    // A new invoice starts in state A with freight type C.
    EXPECT_EQ(q.fieldByName("SITUACAO")->asString().toStdString(), "A");
    EXPECT_EQ(q.fieldByName("TIPO_FRETE")->asString().toStdString(), "C");
    // an inactive supplier (its entity was inactivated)
    preenche(scalar(m_conn, "SELECT codigo_fornecedor FROM morvo_mat.fornecedor WHERE cgc = '45678901000130'"), 99001);
    EXPECT_EQ(grava().toStdString(),
              "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    // a number that another invoice of the supplier already has: the question, answered No
    preenche(fornecedor, 1010);
    // Row 700010 is rewritten to carry number 1010, series 1 and supplier 100. Posting number 1010
    // then raises the duplicate question.
    execOk(m_conn, "UPDATE morvo_mat.nota_entrada SET codigo_fornecedor = 100, nota_entrada = 1010, serie = '1', "
                   "especie = 'nfe', origem = 'M' WHERE sequencial_nota_entrada = 700010");
    ui::App().ResetScript();
    ui::App().Answer(ui::mrNo);
    // Answering No aborts the post, and the record stays in Insert.
    EXPECT_THROW(q.post(), rt::Abort);
    ASSERT_EQ(ui::App().Dialogs().size(), 1u);
    EXPECT_TRUE(ui::App().Dialogs()[0].text.startsWith("Já existe uma Nota Fiscal lançada"));
    EXPECT_EQ(q.state(), db::DataSetState::Insert);
    // a valid one is saved
    preenche(fornecedor, 99002);
    q.fieldByName("DESCONTOS")->setValue(12.5); // amounts with cents are stored as typed
    q.fieldByName("DOCUMENTO")->setValue(QStringLiteral("OD-7"));
    q.fieldByName("PESO_BRUTO")->setValue(1234.5);
    q.fieldByName("CODIGO_TIPO_LIGACAO")->setValue(QStringLiteral("2"));
    EXPECT_EQ(grava().toStdString(), "");
    // applyUpdates writes the cached changes, and commitUpdates clears the cache. The scalar
    // checks then read the stored row.
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(scalar(m_conn, "SELECT situacao || '/' || serie || '/' || codigo_empresa FROM morvo_mat.nota_entrada "
                             "WHERE nota_entrada = 99002 AND codigo_fornecedor = " +
                                 fornecedor),
              "A/1/1");
    EXPECT_EQ(scalar(m_conn, "SELECT descontos::float8 FROM morvo_mat.nota_entrada WHERE nota_entrada = 99002"), "12.5");
    EXPECT_EQ(scalar(m_conn, "SELECT documento || '/' || peso_bruto::float8 || '/' || codigo_tipo_ligacao "
                             "FROM morvo_mat.nota_entrada WHERE nota_entrada = 99002"),
              "OD-7/1234.5/2");
    // a change writes the header's other columns too
    ASSERT_TRUE(q.locate(QStringLiteral("NOTA_ENTRADA"), rt::Value(99002.0)));
    q.edit();
    q.fieldByName("PLACA_VEICULO")->setValue(QStringLiteral("ABC1D23"));
    q.fieldByName("PESO_LIQUIDO")->setValue(1200.0);
    EXPECT_EQ(grava().toStdString(), "");
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(scalar(m_conn, "SELECT placa_veiculo || '/' || peso_liquido::float8 || '/' || documento "
                             "FROM morvo_mat.nota_entrada WHERE nota_entrada = 99002"),
              "ABC1D23/1200/OD-7");
    F_Nota_Entrada_Novo->Close();
}

} // namespace

namespace {

// The list's own filters: state boxes and entry period, over every company the box offers.
TEST_F(ListaExportacao, FiltrosDeSituacaoEPeriodo)
{
    // Each case ticks only its own boxes and moves the start date back by dias from the form's end
    // date. The row count must match SQL with the same filters: company 1, positive sequence,
    // origins M, D, R or A, no customer return, the date window and the state condition. Closed
    // also takes rows with data_baixa_divergencia set. Nothing ticked matches no row.
    Ex_F_Nota_Entrada_Novo(nullptr, false);
    ASSERT_TRUE(F_Nota_Entrada_Novo);
    TF_Nota_Entrada_Novo &lista = *F_Nota_Entrada_Novo;
    EXPECT_EQ(lista.EmpresaEscolhida(), 1);
    struct Caso {
        const char *nome;
        std::vector<ui::CheckBox *> marcadas;
        int dias; // the period: the last `dias` days
        const char *condicao;
    };
    const std::vector<Caso> casos = {
        {"closed only, a year", {lista.CkbFechadas}, 365, "(situacao = 'F' OR data_baixa_divergencia IS NOT NULL)"},
        {"open and cancelled, a year", {lista.CkbAbertas, lista.CkbCanceladas}, 365, "situacao IN ('A','C')"},
        {"divergent, ten days", {lista.CkbDivergentes}, 10, "situacao = 'D'"},
        {"nothing ticked", {}, 365, "1 = 0"},
    };
    const QDate hoje = lista.DataFinalEd->Date();
    for (const Caso &c : casos) {
        for (ui::CheckBox *b : {lista.CkbAbertas, lista.CkbAdvertencia, lista.CkbDivergentes, lista.CkbCanceladas,
                                lista.CkbDenegadas, lista.CkbFechadas, lista.ChkAgAnalise, lista.ChkAnalisado})
            b->SetChecked(std::find(c.marcadas.begin(), c.marcadas.end(), b) != c.marcadas.end());
        lista.DataInicialEd->SetDate(hoje.addDays(-c.dias));
        lista.btnLocalizaClick(nullptr);
        EXPECT_EQ(QString::number(lista.Q_Nota_Entrada->recordCount()),
                  scalar(m_conn, QStringLiteral("SELECT count(*) FROM morvo_mat.nota_entrada n WHERE codigo_empresa = 1 AND "
                                                "sequencial_nota_entrada > 0 AND origem IN ('M','D','R','A') AND NOT EXISTS "
                                                "(SELECT 1 FROM morvo_ven.devolucao_cliente d WHERE d.sequencial_nota_entrada = "
                                                "n.sequencial_nota_entrada) AND data_entrada BETWEEN trunc(LOCALTIMESTAMP(0)) - %1 "
                                                "AND trunc(LOCALTIMESTAMP(0)) AND %2")
                                     .arg(c.dias)
                                     .arg(QString::fromLatin1(c.condicao))))
            << c.nome;
    }
    F_Nota_Entrada_Novo->Close();
}

// "<Todas>" chosen: a new invoice is refused and the box returns to the session's company.
TEST_F(ListaExportacao, NovaSemEmpresaEscolhida)
{
    Ex_F_Nota_Entrada_Novo(nullptr, false);
    ASSERT_TRUE(F_Nota_Entrada_Novo);
    TF_Nota_Entrada_Novo &lista = *F_Nota_Entrada_Novo;
    // Index 0 is the "<Todas>" entry.
    lista.SelecionaEmpresa(0);
    EXPECT_EQ(lista.Combo_Empresa->Text().toStdString(), "<Todas>");
    ui::App().ResetScript();
    ui::App().SetAutoAcknowledge(true);
    // With no company chosen, Novo is refused with one message. The box returns to company 1 and
    // the query stays in Browse.
    lista.B_NovoClick(nullptr);
    ASSERT_EQ(ui::App().Dialogs().size(), 1u);
    EXPECT_EQ(ui::App().Dialogs()[0].text.toStdString(), "Empresa não foi selecionada.");
    EXPECT_EQ(lista.EmpresaEscolhida(), 1);
    EXPECT_EQ(lista.Q_Nota_Entrada->state(), db::DataSetState::Browse);
    F_Nota_Entrada_Novo->Close();
}

// An invoice with delivered purchase orders is not deleted.
TEST_F(ListaExportacao, ExclusaoComOrdemDeCompraRecusada)
{
    Ex_F_Nota_Entrada_Novo(nullptr, false);
    ASSERT_TRUE(F_Nota_Entrada_Novo);
    db::Query &q = *F_Nota_Entrada_Novo->Q_Nota_Entrada;
    ASSERT_FALSE(q.isEmpty());
    const QString seq = q.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->asString();
    // A delivered purchase order is linked to the current invoice before the delete is tried.
    execOk(m_conn, "INSERT INTO morvo_mat.ordem_compra_entregue VALUES (" + seq + ", 2026, 1)");
    ui::App().ResetScript();
    // The delete question is answered Yes, so the purchase order check is what refuses the delete.
    ui::App().Answer(ui::mrYes, QStringLiteral("Deseja excluir registro?"));
    ui::App().SetAutoAcknowledge(true);
    EXPECT_THROW(F_Nota_Entrada_Novo->B_ExcluiClick(nullptr), rt::Abort);
    ASSERT_FALSE(ui::App().Dialogs().empty());
    EXPECT_EQ(ui::App().Dialogs().back().text.toStdString(),
              "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE COMPRA ANTES DE EXCLUIR A NOTA");
    // The row is still there after the refused delete.
    EXPECT_EQ(scalar(m_conn, "SELECT count(*) FROM morvo_mat.nota_entrada WHERE sequencial_nota_entrada = " + seq), "1");
    F_Nota_Entrada_Novo->Close();
}

} // namespace

namespace {

// Every row is written in its state box's colour; the creation column shows hours and minutes.
TEST_F(ListaExportacao, CoresPorSituacaoECriacaoComHoraEMinuto)
{
    // The lowest-sequence invoice of company 1 is set to F, so a closed row is sure to be listed.
    execOk(m_conn, "UPDATE morvo_mat.nota_entrada SET situacao = 'F' WHERE sequencial_nota_entrada = (SELECT "
                   "min(sequencial_nota_entrada) FROM morvo_mat.nota_entrada WHERE codigo_empresa = 1)");
    Ex_F_Nota_Entrada_Novo(nullptr, false);
    ASSERT_TRUE(F_Nota_Entrada_Novo);
    TF_Nota_Entrada_Novo &lista = *F_Nota_Entrada_Novo;
    lista.CkbFechadas->SetChecked(true);
    // A window of about ten years takes in the closed invoice.
    lista.DataInicialEd->SetDate(lista.DataFinalEd->Date().addDays(-3650));
    lista.btnLocalizaClick(nullptr);
    db::Query &q = *lista.Q_Nota_Entrada;
    ASSERT_GT(q.recordCount(), 0);
    QStringList vistas;
    int linha = 0;
    for (q.first(); !q.eof(); q.next(), ++linha) {
        const QString situacao = q.fieldByName(QStringLiteral("SITUACAO"))->asString();
        // The style of column 1 in each grid row must use its state's colour. The selected row is
        // skipped because its style is not checked.
        const ui::CellStyle estilo = lista.grd_NotasEntrada->CellStyleAt(linha, 1);
        if (!estilo.selected) {
            EXPECT_EQ(estilo.text, CorSituacaoNota(situacao)) << situacao.toStdString();
            vistas << situacao;
        }
        const QString criacao = q.fieldByName(QStringLiteral("CRIACAO"))->asString();
        // A non-empty creation value must end with a space, a two/two/four-digit date, a space and
        // a two-digit hours:minutes time.
        if (!criacao.isEmpty())
            EXPECT_TRUE(QRegularExpression(QStringLiteral(" \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$")).match(criacao).hasMatch())
                << criacao.toStdString();
    }
    EXPECT_TRUE(vistas.contains(QStringLiteral("F")));
    lista.Close();
}

} // namespace
