// The header editor's small routines on the suite's database, run on an invoice opened from the unified
// list: the account of an expense item, the access-key edit by document model, the contract instalment,
// the conference's write-off mode and approval workflow, and the order-history button of the items tab.
#include "../invoice_unified/ListaPelaExportacao.h"
#include "db/Field.h"
#include "db/Query.h"
#include "db/Session.h"
#include "framework/U_Erro.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo.h"
#include "invoice/unified/U_Nota_Entrada_Novo.h"
#include "invoice/unified/U_Nota_Entrada_Novo_SQL.h"
#include "module/Exports.h"
#include "ui/Application.h"
#include "ui/DBCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

#include <ctime>
#include <string>
#include <vector>
#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

using Editor = TF_Nota_Entrada_Detalhe_Novo;

// Invoices of the demo data: 700001 open ("A", items of materials 5001 and 5002), 700002 closed ("F"),
// 700005 with divergences ("D"), all of company 1.
constexpr double kAberta = 700001, kFechada = 700002, kDivergente = 700005;

class RotinasCabecalho : public ListaPelaExportacaoTest {
  protected:
    // Runs the base setup first so the list fixture is ready, then calls FalhaNoFormularioDeErro,
    // so every test of this fixture and of RotinasWorkflow starts the same way.
    void SetUp() override
    {
        ListaPelaExportacaoTest::SetUp();
        FalhaNoFormularioDeErro();
    }
    // Opens the editor on one invoice and runs the script while it is shown; leaves without saving.
    void abreNota(double chave, const std::function<void(Editor &)> &script)
    {
        // The list must exist as the global F_Nota_Entrada_Novo before filtering, because the
        // editor is opened from it.
        TF_Nota_Entrada_Novo &lista = abreLista();
        ASSERT_TRUE(F_Nota_Entrada_Novo);
        // The list is filtered to the one key and must then hold exactly one row, so that the
        // Altera click opens that invoice and no other; the key is streamed into the failure text.
        MostraSoANota(lista, chave);
        ASSERT_EQ(lista.Q_Nota_Entrada->recordCount(), 1) << chave;
        // NoEditor takes three callables: one that opens the editor, the test script, and one that
        // closes it. The closer reads SITUACAO. On "D" it first registers a Yes answer for the
        // exit question with that exact text, so the exit is not held by the dialog. It then
        // discards the pending record.
        NoEditor([&] { lista.B_AlteraClick(nullptr); }, script, [](Editor &ed) {
            // leaving an invoice with divergences asks first
            if (campo(ed, "SITUACAO").toString() == QLatin1String("D"))
                ui::App().Answer(ui::mrYes,
                                 QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"));
            DescartaPendente(ed);
        });
    }
    // Writes one header column of the editor's MainTable by name, so a test can set the state a
    // routine reads before calling it.
    static void define(Editor &ed, const char *campo, const rt::Value &v)
    {
        ed.MainTable->fieldByName(QString::fromLatin1(campo))->setValue(v);
    }
    static rt::Value campo(Editor &ed, const char *nome) { return ed.MainTable->fieldByName(QString::fromLatin1(nome))->value(); }
    static QString texto(Editor &ed, const char *nome)
    {
        const rt::Value v = campo(ed, nome);
        // Blank becomes the text "<null>", so the case tables can hold both null and real values
        // in one string column.
        return v.isBlank() ? QStringLiteral("<null>") : v.toString();
    }
    // A numeric column as its shortest text ("<null>" for Null).
    static std::string num(Editor &ed, const char *nome)
    {
        const rt::Value v = campo(ed, nome);
        // Uses format 'g' with 15 significant digits, so whole numbers print without decimals:
        // 9101.0 gives "9101" and 1 gives "1", which match the text in the case tables.
        return v.isBlank() ? "<null>" : QString::number(v.toDouble(), 'g', 15).toStdString();
    }
};

// ---------------------------------------------------------------- account of the expense item

// Accounts of company 1 and of its head office (company 2): one with a single cost object, one with two,
// one without a cost centre.
void contasContabeis(PGconn *c)
{
    // The filial link and the object links are inserted without ON CONFLICT, so they are deleted
    // first; a second call on the shared database then does not add duplicates.
    execOk(c, "DELETE FROM morvo_fis.filial WHERE codigo_empresa = 2 AND codigo_empresa_filial = 1");
    execOk(c, "DELETE FROM morvo_fis.conta_contabil_objeto_custo WHERE codigo_conta_contabil BETWEEN 91 AND 95");
    execOk(c, "INSERT INTO morvo_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (2, 1)");
    // Accounts 91 to 95 may already exist from an earlier test, hence ON CONFLICT DO NOTHING. Only
    // 94 (company 2, linked as head office at the line above) and 91 to 93 (company 1) belong to
    // the invoice's company group.
    execOk(c,
           "INSERT INTO morvo_fis.conta_contabil (codigo_conta_contabil, conta, descricao, possui_centro_custo, codigo_empresa)"
           " VALUES (91, 4101, 'Um objeto', 1, 1), (92, 4102, 'Dois objetos', 1, 1), (93, 4103, 'Sem centro', 0, 1),"
           "        (94, 4104, 'Da matriz', 1, 2), (95, 4105, 'Outra empresa', 1, 3) ON CONFLICT DO NOTHING");
    // Links: 91 has one object (20), 92 has two (10 and 20), 93 has none, and 94 and 95 have
    // object 10 each.
    execOk(c, "INSERT INTO morvo_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo)"
              " VALUES (91, 20), (92, 10), (92, 20), (94, 10), (95, 10)");
}

// verifica_conta_contabil takes the account number from the "conta" column (4101), not the key
// (91). Each case reopens the invoice, so values and control states from one case never carry into
// the next.
TEST_F(RotinasCabecalho, ContaContabilPreencheOuLiberaObjetoCusto)
{
    contasContabeis(m_conn);
    struct Caso {
        double nota, empenho;
        const char *objetoAntes;
        const char *objeto, *descricao; // the header's cost object afterwards
        bool travado;                   // button disabled and field read-only
    } casos[] = {
        {kAberta, 4101, "10", "20", "Logística", true},       // exactly one object: taken and locked
        {kAberta, 4104, "20", "10", "Administrativo", true},  // account of the head office
        {kAberta, 4102, "10", "10", "Administrativo", false}, // several objects: kept, free to choose
        {kAberta, 4103, "10", "<null>", "<null>", true},      // no cost centre: cleared
        {kAberta, 4105, "10", "<null>", "<null>", true},      // account of an unrelated company: none found
        {kAberta, 4999, "10", "<null>", "<null>", true},      // unknown account
    };
    for (const Caso &c : casos)
        abreNota(c.nota, [&](Editor &ed) {
            SCOPED_TRACE(c.empenho);
            // The field is numeric, so the text "10" is converted to 10.0 before it is stored.
            define(ed, "CODIGO_OBJETO_CUSTO", QString::fromLatin1(c.objetoAntes).toDouble());
            define(ed, "DESCRICAO_OBJETO_CUSTO", QStringLiteral("Administrativo"));
            // the opposite of what is expected, so that the routine has to set it
            ed.b_objeto_custo->SetEnabled(c.travado);
            ed.DBEdit24->SetReadOnly(!c.travado);
            ed.verifica_conta_contabil(c.empenho);
            // After the routine the record must not be back in Browse, so its writes stay pending
            // in the open editor.
            EXPECT_NE(ed.MainTable->state(), db::DataSetState::Browse);
            EXPECT_EQ(num(ed, "CODIGO_OBJETO_CUSTO"), c.objeto);
            EXPECT_EQ(texto(ed, "DESCRICAO_OBJETO_CUSTO").toStdString(), c.descricao);
            EXPECT_EQ(ed.b_objeto_custo->Enabled(), !c.travado);
            EXPECT_EQ(ed.DBEdit24->ReadOnly(), c.travado);
        });
}

// On a closed invoice an account with several objects leaves the cost-object field as it is.
TEST_F(RotinasCabecalho, ContaContabilNotaFechadaNaoLibera)
{
    contasContabeis(m_conn);
    // Unlike the open invoice, where 4102 frees the field, a closed invoice keeps both controls
    // locked.
    abreNota(kFechada, [](Editor &ed) {
        ed.b_objeto_custo->SetEnabled(false);
        ed.DBEdit24->SetReadOnly(true);
        ed.verifica_conta_contabil(4102);
        EXPECT_FALSE(ed.b_objeto_custo->Enabled());
        EXPECT_TRUE(ed.DBEdit24->ReadOnly());
    });
}

// ---------------------------------------------------------------- access key

TEST_F(RotinasCabecalho, ChaveAcessoPorModeloEImpressao)
{
    // modelo is the value stored in ID_MODELO_DOCUMENTO_EFD. imprime = 1 disables the key even for
    // an electronic model, as the {2, 1} case shows against {2, 0}.
    struct Caso {
        rt::Value modelo;
        int imprime;
        bool habilitada;
    } casos[] = {
        {2, 0, true},                  // NF-e (55), not printed by the company
        {6, 0, true},                  // CT-e OS (67), electronic
        {1, 0, false},                 // paper invoice (01)
        {5, 0, false},                 // energy bill (06), not electronic
        {2, 1, false},                 // an electronic model the company prints itself
        {rt::Value::null(), 0, false}, // no model
        {999, 0, false},               // unknown model
    };
    // ExibeChaveAcesso depends only on the two columns set in each case, so all cases share one
    // editor session. The edit is first set to the opposite state, so each case proves that the
    // routine set it.
    abreNota(kAberta, [&](Editor &ed) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.modelo.toString().toStdString() + "/" + std::to_string(c.imprime));
            define(ed, "ID_MODELO_DOCUMENTO_EFD", c.modelo);
            define(ed, "IMPRIME_NOTA", c.imprime);
            ed.DBEdit_ChaveAcessoNFe->SetEnabled(!c.habilitada);
            ed.ExibeChaveAcesso();
            EXPECT_EQ(ed.DBEdit_ChaveAcessoNFe->Enabled(), c.habilitada);
            // The colour follows the state: clWindow when the edit is enabled, clMenu when it is
            // disabled.
            EXPECT_EQ(ed.DBEdit_ChaveAcessoNFe->GetColor(), c.habilitada ? ui::clWindow : ui::clMenu);
        }
    });
}

// ---------------------------------------------------------------- contract instalment

// Contract 77 of the demo supplier: open instalments "001" and "002" (twice, different due dates), "003"
// linked to another invoice, "004" paid, "005" linked to the open invoice itself.
void contrato(PGconn *c)
{
    execOk(c, "INSERT INTO morvo_fin.contrato (id_contrato, descricao, codigo_fornecedor) VALUES (77, 'Aluguel', 101)"
              " ON CONFLICT DO NOTHING");
    // Titles 9102 and 9103 share number "002". 9103 has the earlier due date. 9105 has a write-off
    // date.
    execOk(c, "INSERT INTO morvo_fin.titulo_pagar (sequencial_titulo_pagar, id_contrato, numero_titulo, data_vencimento,"
              " valor, data_baixa) VALUES"
              " (9101, 77, '001', DATE '2030-01-10', 100, NULL),"
              " (9102, 77, '002', DATE '2030-03-10', 200, NULL),"
              " (9103, 77, '002', DATE '2030-02-10', 150, NULL),"
              " (9104, 77, '003', DATE '2030-04-10', 300, NULL),"
              " (9105, 77, '004', DATE '2030-05-10', 400, DATE '2030-05-10'),"
              " (9106, 77, '005', DATE '2030-06-10', 500, NULL) ON CONFLICT DO NOTHING");
    // Linking 9104 to invoice 700005 and 9106 to 700001 is what makes "003" belong to another
    // invoice and "005" to the open invoice itself.
    execOk(c, "UPDATE morvo_mat.nota_entrada SET sequencial_titulo_pagar = 9104 WHERE sequencial_nota_entrada = 700005");
    execOk(c, "UPDATE morvo_mat.nota_entrada SET sequencial_titulo_pagar = 9106 WHERE sequencial_nota_entrada = 700001");
}

// Every case starts with VALOR_TITULO = 1 and a null due date. A case that finds no title
// therefore expects "1" and "<null>", which shows those fields were not touched. Example: number
// "002" on contract 77 has two open titles. The routine takes 9103, due 2030-02-10, with value
// 150, not 9102. When a title is chosen ("x" with 9102), its own number "002" replaces the typed
// text.
TEST_F(RotinasCabecalho, ParcelaDoContrato)
{
    contrato(m_conn);
    const rt::Value nulo = rt::Value::null();
    struct Caso {
        const char *nome;
        rt::Value contrato, titulo, numero;
        // the header afterwards: linked title, number, value, due date (yyyy-mm-dd or <null>)
        const char *seq, *num, *valor, *vencimento;
        const char *mensagem;
    } casos[] = {
        {"sem numero", 77, 9101, nulo, "<null>", "<null>", "<null>", "<null>", nullptr},
        {"sem contrato", nulo, 9101, QStringLiteral("001"), "<null>", "<null>", "<null>", "<null>",
         "É necessário informar o contrato!"},
        {"numero digitado", 77, nulo, QStringLiteral("001"), "9101", "001", "100", "2030-01-10", nullptr},
        {"numero repetido: o primeiro vencimento", 77, nulo, QStringLiteral("002"), "9103", "002", "150", "2030-02-10", nullptr},
        {"titulo escolhido", 77, 9102, QStringLiteral("x"), "9102", "002", "200", "2030-03-10", nullptr},
        {"ligado a outra nota: nada muda", 77, nulo, QStringLiteral("003"), "<null>", "003", "1", "<null>", nullptr},
        {"pago: nada muda", 77, nulo, QStringLiteral("004"), "<null>", "004", "1", "<null>", nullptr},
        {"ligado a esta nota", 77, nulo, QStringLiteral("005"), "9106", "005", "500", "2030-06-10", nullptr},
        {"outro contrato", 78, nulo, QStringLiteral("001"), "<null>", "001", "1", "<null>", nullptr},
    };
    abreNota(kAberta, [&](Editor &ed) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            // The message script is reset for each case, so Messages() holds only this case's
            // text. Auto-acknowledge lets a message box return without blocking the loop.
            ui::App().ResetScript();
            ui::App().SetScripted(true);
            ui::App().SetAutoAcknowledge(true);
            define(ed, "ID_CONTRATO", c.contrato);
            define(ed, "SEQUENCIAL_TITULO_PAGAR", c.titulo);
            define(ed, "NUMERO_TITULO", c.numero);
            define(ed, "VALOR_TITULO", 1);
            define(ed, "VENCIMENTO_PARCELA", nulo);
            // The exit handler of the instalment edit is called directly, with that edit as the
            // sender.
            ed.edtParcelaExit(ed.edtParcela);
            EXPECT_EQ(num(ed, "SEQUENCIAL_TITULO_PAGAR"), c.seq);
            EXPECT_EQ(texto(ed, "NUMERO_TITULO").toStdString(), c.num);
            EXPECT_EQ(num(ed, "VALOR_TITULO"), c.valor);
            const rt::Value venc = campo(ed, "VENCIMENTO_PARCELA");
            EXPECT_EQ(venc.isBlank() ? std::string("<null>")
                                     : venc.toDateTime().toQDateTime().toString(QStringLiteral("yyyy-MM-dd")).toStdString(),
                      c.vencimento);
            // No expected message means the joined list must be empty.
            EXPECT_EQ(ui::App().Messages().join(QStringLiteral(" | ")).toStdString(), c.mensagem ? c.mensagem : "");
        }
    });
}

// Outside states "A" and "D" the exit changes nothing, even with the number cleared.
TEST_F(RotinasCabecalho, ParcelaSoEmNotaAbertaOuDivergente)
{
    contrato(m_conn);
    for (double nota : {kFechada, kDivergente})
        abreNota(nota, [&](Editor &ed) {
            // A closed invoice can open in Browse. It is put into Edit so that define can write
            // the fields.
            if (ed.MainTable->state() == db::DataSetState::Browse) ed.MainTable->edit();
            define(ed, "ID_CONTRATO", 77);
            define(ed, "SEQUENCIAL_TITULO_PAGAR", 9101);
            define(ed, "NUMERO_TITULO", rt::Value::null());
            define(ed, "VALOR_TITULO", 1);
            ed.edtParcelaExit(ed.edtParcela);
            // On the closed invoice nothing changes. The divergent one behaves like the open
            // invoice with no number: the title and the value are cleared.
            if (nota == kFechada) {
                EXPECT_EQ(num(ed, "SEQUENCIAL_TITULO_PAGAR"), "9101");
                EXPECT_EQ(num(ed, "VALOR_TITULO"), "1");
            } else {
                EXPECT_EQ(num(ed, "SEQUENCIAL_TITULO_PAGAR"), "<null>");
                EXPECT_EQ(num(ed, "VALOR_TITULO"), "<null>");
            }
        });
}

// ---------------------------------------------------------------- write-off mode and workflow

class RotinasWorkflow : public RotinasCabecalho {
  protected:
    // The suite shares one database: every test starts in direct mode without requests.
    void SetUp() override
    {
        // Every request is deleted and forma_baixar_divergencia is set to NULL for every company,
        // which the tests treat as direct mode.
        RotinasCabecalho::SetUp();
        execOk(m_conn, "DELETE FROM morvo_mat.aprovacao_divergencia_workflow");
        execOk(m_conn, "UPDATE morvo_mat.nota_entrada_parametros SET forma_baixar_divergencia = NULL");
    }
    void modoWorkflow(int forma)
    {
        // This is an upsert on codigo_empresa, so a test can switch company 1's mode any number of
        // times.
        execOk(m_conn, ("INSERT INTO morvo_mat.nota_entrada_parametros (codigo_empresa, forma_baixar_divergencia) VALUES (1, " +
                        std::to_string(forma) +
                        ") ON CONFLICT (codigo_empresa) DO UPDATE SET forma_baixar_divergencia = " + std::to_string(forma))
                           .c_str());
    }
    // Requests of the invoice, oldest first.
    void pedidos(double nota, std::initializer_list<const char *> situacoes)
    {
        // Each situation becomes one request of the invoice. Ids come from the sequence in the
        // order given, and every row has the same user and justification.
        for (const char *s : situacoes)
            execOk(m_conn, ("INSERT INTO morvo_mat.aprovacao_divergencia_workflow (id_aprovacao_diverg_workflow,"
                            " sequencial_nota_entrada, data, usuario, situacao, justificativa) VALUES"
                            " (nextval('morvo_mat.sq_aprovacao_diverg_workflow'), " +
                            std::to_string(static_cast<long long>(nota)) + ", LOCALTIMESTAMP(0), 'NE_USUARIO', '" + s +
                            "', 'Preço acima do pedido')")
                               .c_str());
    }
    static bool travado(Editor &ed)
    {
        // DBMemo1 being disabled stands for the lock. The checks below require the other edit
        // controls to agree with it, and both reopen controls to be the opposite. The value is
        // returned so the caller can compare it with the case.
        const bool t = !ed.DBMemo1->Enabled();
        EXPECT_EQ(t, !ed.DBEdit7->Enabled());
        EXPECT_EQ(t, !ed.b_add_item->Enabled());
        EXPECT_EQ(t, !ed.FecharNota1->Enabled());
        EXPECT_EQ(t, ed.ReabrirDivergncias1->Enabled());
        EXPECT_EQ(t, ed.b_reabrir->Enabled());
        return t;
    }
};

TEST_F(RotinasWorkflow, BaixaDiretaMostraDadosDaBaixa)
{
    // unset, then 0
    for (int forma : {-1, 0}) {
        // In the -1 pass the column stays NULL from SetUp. The 0 pass sets it explicitly. Both
        // must give direct mode.
        if (forma == 0) modoWorkflow(0);
        // The second pass adds another pending request without clearing the first, and direct mode
        // ignores both.
        pedidos(kDivergente, {"P"});
        abreNota(kDivergente, [](Editor &ed) {
            ed.b_reabrir->SetEnabled(true);
            ed.b_reabrir->SetVisible(true);
            ed.ReabrirDivergncias1->SetEnabled(true);
            ed.verificaWorkflow();
            EXPECT_FALSE(ed.b_reabrir->Enabled());
            EXPECT_FALSE(ed.b_reabrir->Visible());
            EXPECT_FALSE(ed.ReabrirDivergncias1->Enabled());
            EXPECT_TRUE(ed.Panel36->Visible());
            EXPECT_FALSE(ed.pnlWorkflow->Visible());
            // a pending request does not lock the editor in direct mode
            EXPECT_TRUE(ed.DBMemo1->Enabled());
        });
    }
}

// The most recently inserted request sets the caption and the lock. "R" then "P" shows Pendente
// and locks. "P" then "R" shows Reprovado and frees the editor. With no request the caption is
// empty and the editor is free.
TEST_F(RotinasWorkflow, PrimeiroPedidoDecide)
{
    modoWorkflow(1);
    struct Caso {
        std::initializer_list<const char *> pedidos;
        const char *situacao; // as the panel shows it
        bool travado;
    };
    const Caso casos[] = {
        {{}, "", false},
        {{"P"}, "Pendente", true},
        {{"V"}, "Vistado", true},
        {{"R"}, "Reprovado", false},
        {{"R", "P"}, "Pendente", true}, // a new request after a rejection
        {{"P", "R"}, "Reprovado", false},
    };
    for (const Caso &c : casos) {
        // All requests are cleared before each case, so only this case's list is seen.
        execOk(m_conn, "DELETE FROM morvo_mat.aprovacao_divergencia_workflow");
        pedidos(kDivergente, c.pedidos);
        abreNota(kDivergente, [&](Editor &ed) {
            SCOPED_TRACE(c.situacao);
            ed.verificaWorkflow();
            EXPECT_TRUE(ed.pnlWorkflow->Visible());
            EXPECT_FALSE(ed.Panel36->Visible());
            EXPECT_TRUE(ed.b_reabrir->Visible());
            EXPECT_EQ(ed.DBTextSituacaoWorkflow->Caption().toStdString(), c.situacao);
            EXPECT_EQ(travado(ed), c.travado);
            // When locked, saving and leaving stay possible, while write-off and sending to
            // analysis are blocked.
            if (c.travado) {
                EXPECT_EQ(ed.DBEdit7->GetColor(), ui::clMenu);
                EXPECT_TRUE(ed.B_Grava->Enabled());
                EXPECT_TRUE(ed.B_Sair->Enabled());
                EXPECT_FALSE(ed.b_baixar->Enabled());
                EXPECT_FALSE(ed.b_EnviarAnalise->Enabled());
                EXPECT_FALSE(ed.BaixarDivergncias1->Enabled());
            } else {
                // the identification stays locked, the rest is free; divergences ("D") can be written off
                EXPECT_FALSE(ed.DBEdit4->Enabled());
                EXPECT_FALSE(ed.DBDateEdit1->Enabled());
                EXPECT_EQ(ed.DBEdit7->GetColor(), ui::clWindow);
                EXPECT_TRUE(ed.b_baixar->Enabled());
                EXPECT_TRUE(ed.b_EnviarAnalise->Enabled());
                EXPECT_TRUE(ed.BaixarDivergncias1->Enabled());
            }
        });
    }
}

// An approved request changes nothing; a closed invoice only loses the reopen button.
TEST_F(RotinasWorkflow, AprovadoOuNotaFechadaNaoMexeNaTela)
{
    modoWorkflow(1);
    pedidos(kDivergente, {"A"});
    pedidos(kFechada, {"P"});
    // The request "A" on the divergent invoice leaves every control as set. The pending request on
    // the closed invoice only disables the reopen button. The workflow panel is shown in both.
    for (double nota : {kDivergente, kFechada})
        abreNota(nota, [&](Editor &ed) {
            SCOPED_TRACE(nota);
            ed.DBMemo1->SetEnabled(true);
            ed.b_add_item->SetEnabled(false);
            ed.b_reabrir->SetEnabled(true);
            ed.verificaWorkflow();
            EXPECT_TRUE(ed.DBMemo1->Enabled());
            EXPECT_FALSE(ed.b_add_item->Enabled());
            EXPECT_EQ(ed.b_reabrir->Enabled(), nota == kDivergente);
            EXPECT_TRUE(ed.pnlWorkflow->Visible());
        });
}

// ---------------------------------------------------------------- order-history button

TEST_F(RotinasCabecalho, HistoricoOCSoParaMaterialDasOrdens)
{
    struct Caso {
        const char *nome;
        // {-1} creates the order and its delivery link but no item, because only positive
        // materials are inserted.
        std::vector<int> materiaisDaOrdem; // items of the order delivered by the invoice (none: no order)
        bool paraMaterial5001, paraMaterial5002;
    } casos[] = {
        {"sem ordens", {}, false, false},
        {"ordem de outro material", {5002}, false, true},
        {"ordem com os dois", {5001, 5002}, true, true},
        {"ordem sem itens", {-1}, false, false},
    };
    // Each case uses a new order number (901, 902, and so on). The orders of earlier cases remain,
    // but their delivery links to 700001 are deleted at the start of each case.
    int ordem = 900;
    for (const Caso &c : casos) {
        ++ordem;
        execOk(m_conn, "DELETE FROM morvo_mat.ordem_compra_entregue WHERE sequencial_nota_entrada = 700001");
        if (!c.materiaisDaOrdem.empty()) {
            const std::string o = std::to_string(ordem);
            execOk(m_conn, ("INSERT INTO morvo_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, numero_ordem, "
                            "codigo_empresa, codigo_fornecedor) VALUES (2030, " +
                            o + ", '" + o + "', 1, 101) ON CONFLICT DO NOTHING")
                               .c_str());
            execOk(
                m_conn,
                ("INSERT INTO morvo_mat.ordem_compra_entregue VALUES (700001, 2030, " + o + ") ON CONFLICT DO NOTHING").c_str());
            for (int m : c.materiaisDaOrdem)
                if (m > 0)
                    execOk(m_conn, ("INSERT INTO morvo_mat.item_compra (id_item_compra, ano_ordem_compra, "
                                    "numero_ordem_compra, codigo_material) VALUES (" +
                                    std::to_string(ordem * 10 + m % 10) + ", 2030, " + o + ", " + std::to_string(m) +
                                    ") ON CONFLICT DO NOTHING")
                                       .c_str());
        }
        // the same material on an order delivered by another invoice does not count
        execOk(m_conn, "INSERT INTO morvo_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra) VALUES (2031, 1) "
                       "ON CONFLICT DO NOTHING");
        // Order 2031/1 carries material 5001 but is delivered by invoice 700003. It must not show
        // the button for 700001's item 5001.
        execOk(m_conn, "INSERT INTO morvo_mat.ordem_compra_entregue VALUES (700003, 2031, 1) ON CONFLICT DO NOTHING");
        execOk(m_conn, "INSERT INTO morvo_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, "
                       "codigo_material) VALUES (1, 2031, 1, 5001) ON CONFLICT DO NOTHING");
        abreNota(kAberta, [&](Editor &ed) {
            SCOPED_TRACE(c.nome);
            db::Query &itens = *ed.Q_Item_Entrada;
            ASSERT_FALSE(itens.isEmpty());
            int vistos = 0;
            // The item query is walked record by record. AtualizaBotaoHistoricoOC is called on
            // each current record, after the button is set to the opposite of what that material
            // expects.
            for (itens.first(); !itens.eof(); itens.next()) {
                const int material = itens.fieldByName(QStringLiteral("CODIGO_MATERIAL"))->asInteger();
                ed.b_Historico_OC->SetVisible(material == 5001 ? !c.paraMaterial5001 : !c.paraMaterial5002);
                ed.AtualizaBotaoHistoricoOC();
                EXPECT_EQ(ed.b_Historico_OC->Visible(), material == 5001 ? c.paraMaterial5001 : c.paraMaterial5002) << material;
                ++vistos;
            }
            // Invoice 700001 has exactly the two items, 5001 and 5002.
            EXPECT_EQ(vistos, 2);
        });
    }
}

// The button is hidden without items.
TEST_F(RotinasCabecalho, HistoricoOCSemItens)
{
    execOk(m_conn, "INSERT INTO morvo_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra) VALUES (2032, 1) "
                   "ON CONFLICT DO NOTHING");
    execOk(m_conn, "INSERT INTO morvo_mat.ordem_compra_entregue VALUES (700006, 2032, 1) ON CONFLICT DO NOTHING");
    execOk(m_conn, "INSERT INTO morvo_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, "
                   "codigo_material) VALUES (2, 2032, 1, 5001) ON CONFLICT DO NOTHING");
    // Invoice 700006 has a delivered order with material 5001 but no items of its own, so the
    // button must be hidden anyway.
    abreNota(700006, [](Editor &ed) {
        ASSERT_TRUE(ed.Q_Item_Entrada->isEmpty());
        ed.b_Historico_OC->SetVisible(true);
        ed.AtualizaBotaoHistoricoOC();
        EXPECT_FALSE(ed.b_Historico_OC->Visible());
    });
}

} // namespace
