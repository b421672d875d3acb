// The header editor's partner, company, category, model, series and date handlers acting on its controls
// and on the list's header rows, offscreen and scripted.
#include "BaseCampos.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_Campos.h"
#include "invoice/unified/U_Nota_Entrada_Novo_SQL.h"

#include "core/Exception.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/UpdateSQL.h"
#include "framework/U_PesquisaGlobal5.h"
#include "ui/DBCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

#include <gtest/gtest.h>

using testsupport::execOk;

namespace {

class FormCampos : public BaseCampos {
  protected:
    void SetUp() override
    {
        BaseCampos::SetUp();
        // Any unexpected prompt the application reports becomes a test failure carrying its text;
        // TearDown clears the handler again so it does not outlive this fixture.
        ui::App().SetUnexpectedHandler([](const QString &t) { ADD_FAILURE() << "inesperado: " << t.toStdString(); });
        f = ui::Form::Create<TF_Nota_Entrada_Detalhe_Novo>(nullptr);
        // The editor gets a query of its own, with cached updates going through upd as
        // ConfiguraUpdNotaEntrada sets it up, so handlers can be called directly on one row
        // without the list.
        q = new db::Query(f);
        q->setDatabaseName(QStringLiteral("Data_Base"));
        upd = new db::UpdateSQL(f);
        ConfiguraUpdNotaEntrada(*upd);
        q->setCachedUpdates(true);
        q->setUpdateObject(upd);
        // Handlers read and write through MainTable, and the data-aware controls through
        // DS_Nota_Entrada, so both must point at q before any handler runs.
        f->MainTable = q;
        f->DS_Nota_Entrada->setDataSet(q);
    }
    void TearDown() override
    {
        f->Free();
        ui::App().SetUnexpectedHandler({});
    }
    // The list's row of an invoice, in edit state; or a new row of company 1 when chave is 0.
    void abre(double chave)
    {
        TFiltroSituacao todas;
        todas.Fechada = todas.Cancelada = todas.Denegada = true;
        // The filter also accepts closed, cancelled and denied invoices, so a key in any of those
        // states is still found; with chave 0 the query still opens on 700001 before append adds
        // the new row.
        DefineParametrosNotaEntrada(*q, 0, todas, rt::DateTime(0), rt::DateTime(80000), chave == 0 ? 700001 : chave);
        q->open();
        if (chave == 0) {
            q->append();
            // The new row gets the fixed key 990001, company 1 and state "A", so handlers that
            // read these fields find them set.
            define("SEQUENCIAL_NOTA_ENTRADA", 990001);
            define("CODIGO_EMPRESA", 1);
            define("SITUACAO", QStringLiteral("A"));
        } else {
            // An existing row is put in edit state so handlers may write to its fields.
            q->edit();
        }
    }
    void define(const char *campo, const rt::Value &v) { q->fieldByName(QString::fromLatin1(campo))->setValue(v); }
    // Formats a field through TRegistroCabecalhoMapa and txt, the way the list's header rows show
    // it; an emptied field reads "-" in the expectations below, for example a cleared
    // CODIGO_FORNECEDOR.
    std::string valor(const char *campo) const
    {
        TRegistroCabecalhoMapa r;
        r.Define(QString::fromLatin1(campo), q->fieldByName(QString::fromLatin1(campo))->value());
        return txt(r, campo);
    }
    TF_Nota_Entrada_Detalhe_Novo *f = nullptr;
    db::Query *q = nullptr;
    db::UpdateSQL *upd = nullptr;
};

// One new row is taken through four categories in turn, each applied by DBEdit28Exit, so each step
// also checks what the previous category left behind.
TEST_F(FormCampos, CategoriaComandaATela)
{
    abre(0);
    define("TOTAL_PRODUTOS", 100);
    define("VALOR_TOTAL", 100);
    define("SEQUENCIAL_CATEGORIA_ENTRADA", 7); // credit of ICMS on fixed assets
    f->DBEdit28Exit(f);
    // Both totals were set to 100 just above, so "0/0" shows that the permanent-asset category
    // wrote them.
    EXPECT_EQ(valor("TOTAL_PRODUTOS") + "/" + valor("VALOR_TOTAL"), "0/0");
    for (ui::Control *c : std::initializer_list<ui::Control *>{f->DBEdit7, f->DBEdit8, f->DBEdit9, f->DBEdit29, f->DBEdit10,
                                                               f->b_add_vencimento, f->b_modifica_vencimento,
                                                               f->b_exclui_vencimento})
        EXPECT_FALSE(c->Enabled()) << c->name().toStdString();
    EXPECT_EQ(f->DBEdit7->GetColor(), ui::clMenu);
    EXPECT_EQ(f->v_credito_icms_ativo_permanente, 1);
    EXPECT_EQ(valor("NOME_CATEGORIA"), "CRÉDITO DE ICMS DO ATIVO PERMANENTE");

    define("SEQUENCIAL_CATEGORIA_ENTRADA", 4); // freight, CT-e
    f->DBEdit28Exit(f);
    EXPECT_TRUE(f->DBEdit7->Enabled());
    EXPECT_TRUE(f->tbsTransporte->TabVisible());
    EXPECT_TRUE(f->Label63->Visible());
    // Category 4 writes model 57 and species CTE, and it also stores "57" in
    // v_codigo_modelo_documento_old.
    EXPECT_EQ(valor("CODIGO_MODELO_DOCUMENTO") + "/" + valor("ESPECIE"), "57/CTE");
    EXPECT_EQ(f->v_codigo_modelo_documento_old.toStdString(), "57");
    EXPECT_EQ(q->fieldByName("PLACA_VEICULO")->editMask().toStdString(), "LLL 0A00");

    define("SEQUENCIAL_CATEGORIA_ENTRADA", 3); // return
    // A supplier set before the return category is applied gets cleared, while the code and CNPJ
    // edits are rebound to the client fields.
    define("CODIGO_FORNECEDOR", 100);
    f->DBEdit28Exit(f);
    EXPECT_EQ(f->Label1->Caption().toStdString(), "Cliente");
    EXPECT_EQ(f->DBEdit1->DataField().toStdString(), "CODIGO_CLIENTE");
    EXPECT_EQ(f->DBEdtCNPJPessoa->DataField().toStdString(), "CGC_CLIENTE");
    EXPECT_EQ(valor("CODIGO_FORNECEDOR"), "-");
    EXPECT_FALSE(f->Label63->Visible());
    EXPECT_FALSE(f->tbsTransporte->TabVisible());

    // Leaving the return category for category 9 brings the "Fornecedor" caption back and shows
    // the origin-invoice edit and the related-documents tab.
    define("SEQUENCIAL_CATEGORIA_ENTRADA", 9); // price complement
    f->DBEdit28Exit(f);
    EXPECT_EQ(f->Label1->Caption().toStdString(), "Fornecedor");
    EXPECT_TRUE(f->dbNFOrigem->Visible());
    EXPECT_TRUE(f->tsDocumentosRelacionados->TabVisible());
}

// The CNPJ typed below matches two partners, so leaving the CNPJ edit opens the search exactly
// once with both rows; choosing 103 fills code, name and state, and cancelling leaves all three
// "-".
TEST_F(FormCampos, FornecedorPorCnpjCompartilhado)
{
    struct Caso {
        const char *nome;
        int escolha; // 0 cancels
        std::string esperado;
    };
    const std::vector<Caso> casos = {
        {"escolhe", 103, "103|Química Cerrado S.A. - Filial GO|GO"},
        {"cancela", 0, "-|-|-"},
    };
    for (const Caso &c : casos) {
        // Each case starts from a fresh script and a fresh new row, and q is cancelled and closed
        // at the end of the loop so abre can open it again.
        ui::App().ResetScript();
        abre(0);
        // 0 selects the supplier side; elsewhere 1 makes the code edit act on CODIGO_CLIENTE.
        f->HabilitaFornecedorOuCliente(0);
        f->DBEdit1Enter(f->DBEdtCNPJPessoa);
        define("CGC_FORNECEDOR", QStringLiteral("34567890000111"));
        int aberturas = 0;
        // Acts as the user at the modal search: it counts the openings, checks the two candidates,
        // then either cancels or locates the chosen code in the first column and confirms.
        ui::App().OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form &form) {
            ++aberturas;
            auto &p = dynamic_cast<TF_PesquisaGlobal5 &>(form);
            EXPECT_EQ(p.Query->recordCount(), 2) << c.nome;
            if (c.escolha == 0) {
                form.SetModalResult(ui::mrCancel);
                return;
            }
            EXPECT_TRUE(p.Query->locate(p.Query->field(0)->fieldName(), c.escolha)) << c.nome;
            form.SetModalResult(ui::mrOk);
        });
        f->DBEdtCNPJPessoaExit(f->DBEdtCNPJPessoa);
        EXPECT_EQ(aberturas, 1) << c.nome;
        EXPECT_EQ(valor("CODIGO_FORNECEDOR") + "|" + valor("RAZAO_SOCIAL_FORNECEDOR") + "|" + valor("UF_CLIENTE_FORNECEDOR"),
                  c.esperado)
            << c.nome;
        q->cancel();
        q->close();
    }
}

TEST_F(FormCampos, SaidaDoCodigo)
{
    abre(700001); // supplier 101
    f->HabilitaFornecedorOuCliente(0);
    // Entering records the current code, "101" here, in vCGCFornecedorold; the following exit
    // compares against it.
    f->DBEdit1Enter(f->DBEdit1);
    EXPECT_EQ(f->vCGCFornecedorold.toStdString(), "101");
    // unchanged: no completion (it would have put the registered name back)
    define("RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("nome antigo"));
    f->DBEdit1Exit(f->DBEdit1);
    EXPECT_EQ(valor("RAZAO_SOCIAL_FORNECEDOR"), "nome antigo");

    // emptied: the CNPJ goes, then the supplier
    f->DBEdit1Enter(f->DBEdit1);
    // With the code null, exit clears CGC_FORNECEDOR and then the supplier name, so both read "-".
    define("CODIGO_FORNECEDOR", rt::Value::null());
    f->DBEdit1Exit(f->DBEdit1);
    EXPECT_EQ(valor("CGC_FORNECEDOR") + "|" + valor("RAZAO_SOCIAL_FORNECEDOR"), "-|-");

    // a foreign supplier drops the number mask
    execOk(conn(), "INSERT INTO morvo_mat.nota_entrada_parametros (codigo_empresa, mascara_numero_documento) VALUES (2, "
                   "'000000') ON CONFLICT (codigo_empresa) DO UPDATE SET mascara_numero_documento = '000000'");
    define("CODIGO_EMPRESA", 2);
    define("CODIGO_FORNECEDOR", 100);
    f->DBEdit1Exit(f->DBEdit1);
    // Supplier 100 under company 2 gets the company's number mask and the plate mask.
    EXPECT_EQ(q->fieldByName("NOTA_ENTRADA")->editMask().toStdString(), "000000");
    EXPECT_EQ(q->fieldByName("PLACA_VEICULO")->editMask().toStdString(), "LLL 0A00");
    f->DBEdit1Enter(f->DBEdit1);
    // Supplier 106 clears both masks, and after the exit vCGCFornecedorold holds "106".
    define("CODIGO_FORNECEDOR", 106);
    f->DBEdit1Exit(f->DBEdit1);
    EXPECT_EQ(q->fieldByName("NOTA_ENTRADA")->editMask().toStdString(), "");
    EXPECT_EQ(q->fieldByName("PLACA_VEICULO")->editMask().toStdString(), "");
    EXPECT_EQ(f->vCGCFornecedorold.toStdString(), "106");
}

// Supplier 104 is refused: exit aborts after exactly one warning, the code is cleared, and
// vCGCFornecedorold is emptied even so.
TEST_F(FormCampos, ParceiroInativadoRecusado)
{
    abre(0);
    f->HabilitaFornecedorOuCliente(0);
    f->DBEdit1Enter(f->DBEdit1);
    define("CODIGO_FORNECEDOR", 104);
    EXPECT_THROW(f->DBEdit1Exit(f->DBEdit1), rt::Abort);
    EXPECT_EQ(ui::App().Messages(), QStringList{QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. "
                                                               "Verificar o Cadastro de Entidades! ")});
    EXPECT_EQ(valor("CODIGO_FORNECEDOR"), "-");
    EXPECT_EQ(f->vCGCFornecedorold.toStdString(), ""); // refreshed even after the refusal
}

// With V_Carrega_CPF_CNPJ false, exit leaves the client name empty; once it is true, client 201
// gets its name, and client 202 aborts with the client wording of the inactive warning.
TEST_F(FormCampos, ClienteSoDepoisDeAberta)
{
    abre(0);
    f->HabilitaFornecedorOuCliente(1);
    define("CODIGO_CLIENTE", 201);
    f->V_Carrega_CPF_CNPJ = false; // still being shown
    f->DBEdit1Exit(f->DBEdit1);
    EXPECT_EQ(valor("RAZAO_SOCIAL_CLIENTE"), "-");
    f->V_Carrega_CPF_CNPJ = true;
    f->DBEdit1Exit(f->DBEdit1);
    EXPECT_EQ(valor("RAZAO_SOCIAL_CLIENTE"), "João da Silva");
    define("CODIGO_CLIENTE", 202);
    EXPECT_THROW(f->DBEdit1Exit(f->DBEdit1), rt::Abort);
    EXPECT_EQ(ui::App().Messages().value(0).toStdString(),
              "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
}

TEST_F(FormCampos, TransportadoraDoParceiroNoCte)
{
    abre(0);
    define("SEQUENCIAL_CATEGORIA_ENTRADA", 4);
    f->DBEdit28Exit(f);
    ASSERT_TRUE(f->tbsTransporte->TabVisible());
    f->DBEdit1Enter(f->DBEdit1);
    define("CODIGO_FORNECEDOR", 105); // also registered as the carrier 300
    f->DBEdit1Exit(f->DBEdit1);
    EXPECT_EQ(valor("SEQUENCIAL_TRANSPORTADORA") + "|" + valor("RAZAO_SOCIAL"), "300|Transportes Rápido Ltda");
    // Taking the carrier from the partner on a new CT-e raises no question or message.
    EXPECT_TRUE(ui::App().Messages().isEmpty());

    // an existing CT-e with another carrier asks first
    q->cancel();
    q->close();
    abre(700004); // a CT-e of the demo
    // Model 57, a visible transport tab, carrier 999 and a previous supplier 100 are set by hand
    // so that the change to 105 asks before replacing the carrier.
    define("CODIGO_MODELO_DOCUMENTO", QStringLiteral("57"));
    f->tbsTransporte->SetTabVisible(true);
    define("SEQUENCIAL_TRANSPORTADORA", 999);
    f->v_codigo_fornecedor_old = 100;
    f->DBEdit1Enter(f->DBEdit1);
    define("CODIGO_FORNECEDOR", 105);
    // The answer is scripted before the exit and is matched by the exact question text; No keeps
    // carrier 999.
    ui::App().Answer(ui::mrNo, QStringLiteral("Deseja alterar a Transportadora da aba de Transporte ?"));
    f->DBEdit1Exit(f->DBEdit1);
    EXPECT_EQ(valor("SEQUENCIAL_TRANSPORTADORA"), "999");
}

TEST_F(FormCampos, ModeloSerieEmpresa)
{
    abre(0);
    define("SEQUENCIAL_CATEGORIA_ENTRADA", 4);
    f->DBEdit28Exit(f);
    define("TIPO_FRETE", QStringLiteral("C"));
    define("CODIGO_MODELO_DOCUMENTO", QStringLiteral("55"));
    // On a CT-e row, model 55 hides the transport tab, clears the freight type and fills the
    // model's description.
    f->DBEdtModeloDocumentoExit(f->DBEdtModeloDocumento);
    EXPECT_FALSE(f->tbsTransporte->TabVisible());
    EXPECT_EQ(valor("TIPO_FRETE"), "-");
    EXPECT_EQ(valor("DESCRICAO_MODELO_DOCUMENTO"), "Nota Fiscal Eletrônica");
    EXPECT_EQ(f->v_codigo_modelo_documento_old.toStdString(), "55");

    define("CODIGO_MODELO_DOCUMENTO", QStringLiteral("99"));
    // Model 99 is refused with an abort, and its description is left empty.
    EXPECT_THROW(f->DBEdtModeloDocumentoExit(f->DBEdtModeloDocumento), rt::Abort);
    EXPECT_EQ(ui::App().Messages().value(0).toStdString(), "Modelo do Documento inválido ou não cadastrado!");
    EXPECT_EQ(valor("DESCRICAO_MODELO_DOCUMENTO"), "-");

    define("CODIGO_MODELO_DOCUMENTO", QStringLiteral("06"));
    define("SERIE", QStringLiteral("1"));
    // For model 06 a series typed as "1" is padded to "001".
    f->DBEdit3Exit(f->DBEdit3);
    EXPECT_EQ(valor("SERIE"), "001");

    // Earlier messages are dropped so value(0) is this step's message, and auto-acknowledge
    // dismisses the error without a scripted answer.
    ui::App().ResetScript();
    ui::App().SetAutoAcknowledge(true);
    define("CODIGO_EMPRESA", 99);
    EXPECT_THROW(f->DBEdit5Exit(f), rt::Abort);
    EXPECT_EQ(ui::App().Messages().value(0).toStdString(), "Empresa não permitida ou não cadastrada!");
    EXPECT_EQ(valor("CODIGO_EMPRESA"), "-");
    define("CODIGO_EMPRESA", 2);
    f->DBEdit5Exit(f);
    // Company 2 is accepted and fills its state and country code, after company 99 was refused and
    // cleared.
    EXPECT_EQ(valor("UF_EMPRESA") + "|" + valor("CODIGO_PAIS"), "MT|55");
}

TEST_F(FormCampos, DatasTravadasComBoletim)
{
    abre(700007); // a return with an occurrence report linked
    define("IMPRIME_NOTA", 1);
    f->FsolicitarBoletimOcorrencia = 1;
    // With IMPRIME_NOTA 1 and a linked report flag, entering each date edit shows one message and
    // makes it read-only; the order of the two messages follows the order of the two Enter calls.
    f->DBDateEdit1Enter(f->DBDateEdit1);
    f->dbDataEmissaoEnter(f->dbDataEmissao);
    EXPECT_EQ(ui::App().Messages(),
              QStringList({QStringLiteral("Não é possível alterar a \"Data de Entrada\", pois existe Boletim de Ocorrencia "
                                          "vinculado na Nota de Entrada "),
                           QStringLiteral("Não é possível alterar a \"Data de Emissão\", pois existe Boletim de Ocorrencia "
                                          "vinculado na Nota de Entrada ")}));
    EXPECT_TRUE(f->DBDateEdit1->ReadOnly());
    EXPECT_TRUE(f->dbDataEmissao->ReadOnly());
    // With IMPRIME_NOTA back at 0, the next Enter on the entry date makes it editable again.
    define("IMPRIME_NOTA", 0);
    f->DBDateEdit1Enter(f->DBDateEdit1);
    EXPECT_FALSE(f->DBDateEdit1->ReadOnly());
}

TEST_F(FormCampos, MarcadoresDosCamposDoParceiro)
{
    abre(0);
    f->HabilitaFornecedorOuCliente(0);
    // True when a comes after b in their parent's children list, which in Qt is the later position
    // in stacking order, so a is drawn above b.
    auto naFrente = [](ui::Control *a, ui::Control *b) {
        const QObjectList irmaos = a->Widget()->parentWidget()->children();
        return irmaos.indexOf(a->Widget()) > irmaos.indexOf(b->Widget());
    };
    // With no supplier, the transparent overlays sit above the code and CNPJ edits.
    f->ExibeCamposFornecedor();
    EXPECT_TRUE(naFrente(f->edtCodTransparente, f->DBEdit1));
    EXPECT_TRUE(naFrente(f->edtCNPJTransparente, f->DBEdtCNPJPessoa));
    define("CODIGO_FORNECEDOR", 107); // a producer with a rural property
    // Producer 107 raises the code edit above its overlay and shows the property panel.
    f->ExibeCamposFornecedor();
    EXPECT_TRUE(naFrente(f->DBEdit1, f->edtCodTransparente));
    EXPECT_TRUE(f->panel_propriedade->Visible());
    define("CODIGO_FORNECEDOR", 100);
    define("ID_PROPRIEDADE_RURAL", 1);
    // A supplier without a property hides the panel and clears the property id that was set just
    // before.
    f->ExibeCamposFornecedor();
    EXPECT_FALSE(f->panel_propriedade->Visible());
    EXPECT_EQ(valor("ID_PROPRIEDADE_RURAL"), "-");
}

} // namespace
