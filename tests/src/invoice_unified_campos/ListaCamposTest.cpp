// The header fields as the user reaches them: the editor opened from the unified list, the category
// applied when it shows, the fields left with the focus engine.
#include "../invoice_unified/ListaPelaExportacao.h"
#include "db/Field.h"
#include "db/Query.h"
#include "db/Session.h"
#include "framework/U_Erro.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_Campos.h"
#include "invoice/unified/U_Nota_Entrada_Novo.h"
#include "invoice/unified/U_Nota_Entrada_Novo_SQL.h"
#include "module/Exports.h"
#include "ui/Application.h"
#include "ui/DBCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

#include <QTest>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Drives the editor the way the user reaches it, through the list's buttons, with the base setup
// followed by FalhaNoFormularioDeErro.
class ListaCampos : public ListaPelaExportacaoTest {
  protected:
    void SetUp() override
    {
        ListaPelaExportacaoTest::SetUp();
        FalhaNoFormularioDeErro();
    }
    // Opens the editor from the list (a new invoice when chave is 0) and runs the script while it shows.
    void abreEditor(double chave, const std::function<void(TF_Nota_Entrada_Detalhe_Novo &)> &script)
    {
        TF_Nota_Entrada_Novo &lista = abreLista();
        ASSERT_TRUE(F_Nota_Entrada_Novo);
        // The list is narrowed with MostraSoANota to the chosen key, or to 700001 for a new
        // invoice; NoEditor then presses New or Alter and runs script while the editor is shown.
        MostraSoANota(lista, chave == 0 ? 700001 : chave);
        NoEditor(
            [&] {
                if (chave == 0)
                    lista.B_NovoClick(nullptr);
                else
                    lista.B_AlteraClick(nullptr);
            },
            script);
    }
    static std::string campo(TF_Nota_Entrada_Detalhe_Novo &ed, const char *nome)
    {
        const db::Field *f = ed.MainTable->findField(QString::fromLatin1(nome));
        // A field that is missing from MainTable and a null field both give "-", so absent and
        // empty read the same.
        return !f || f->isNull() ? "-" : f->asString().toStdString();
    }
};

TEST_F(ListaCampos, CteAbertoMostraOTransporteEGuardaASerie)
{
    // The stored series '7' and supplier 105 are written before opening, so the expectations show
    // that opening keeps both.
    execOk(m_conn, "UPDATE morvo_mat.nota_entrada SET serie = '7', codigo_fornecedor = 105 WHERE sequencial_nota_entrada = 700004");
    abreEditor(700004, [](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_EQ(campo(ed, "CODIGO_MODELO_DOCUMENTO"), "57");
        EXPECT_TRUE(ed.tbsTransporte->TabVisible());
        EXPECT_EQ(ed.Label1->Caption().toStdString(), "Fornecedor");
        EXPECT_EQ(campo(ed, "SERIE"), "7"); // an entered invoice keeps its series
        EXPECT_EQ(ed.MainTable->fieldByName(QStringLiteral("PLACA_VEICULO"))->editMask().toStdString(), "LLL 0A00");
    });
}

TEST_F(ListaCampos, CategoriaDigitadaNaNotaNova)
{
    abreEditor(0, [](TF_Nota_Entrada_Detalhe_Novo &ed) {
        // Real keystrokes and a focus move let the focus engine run the category exit instead of
        // the test calling it.
        ASSERT_TRUE(ed.DBEdit28->SetFocus());
        QTest::keyClicks(ed.DBEdit28, QStringLiteral("3"));
        ed.DBEdit4->SetFocus(); // leaving the category runs its exit, which sends the focus to the CNPJ
        ASSERT_TRUE(ed.ActiveControl());
        EXPECT_EQ(ed.ActiveControl()->name().toStdString(), "DBEdtCNPJPessoa");
        EXPECT_EQ(campo(ed, "SEQUENCIAL_CATEGORIA_ENTRADA"), "3");
        EXPECT_EQ(ed.Label1->Caption().toStdString(), "Cliente");
        EXPECT_EQ(campo(ed, "NOME_CATEGORIA"), "DEVOLUÇÃO DE VENDA");
        EXPECT_EQ(campo(ed, "CODIGO_MODELO_DOCUMENTO"), "55");
        EXPECT_EQ(campo(ed, "ESPECIE"), "NFe");
        EXPECT_EQ(campo(ed, "ORIGEM"), "M");
        // Cancelled so the new row is not left pending when the editor closes.
        ed.MainTable->cancel();
    });
}

TEST_F(ListaCampos, F3AbreAsPesquisas)
{
    abreEditor(0, [](TF_Nota_Entrada_Detalhe_Novo &ed) {
        int listadas = 0;
        ui::App().OnModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form &f) {
            auto &p = dynamic_cast<TF_PesquisaGlobal &>(f);
            listadas = p.Query->recordCount(); // active categories the user may use
            // The search is answered by locating category 4 in its second column and confirming,
            // which applies the CT-e settings checked below.
            EXPECT_TRUE(p.Query->locate(p.Query->field(1)->fieldName(), 4));
            f.SetModalResult(ui::mrOk);
        });
        int tecla = Qt::Key_F3;
        ed.DBEdit28KeyDown(ed.DBEdit28, tecla, Qt::NoModifier);
        EXPECT_EQ(listadas, 9);
        EXPECT_EQ(campo(ed, "SEQUENCIAL_CATEGORIA_ENTRADA") + "/" + campo(ed, "CODIGO_MODELO_DOCUMENTO"), "4/57");
        EXPECT_TRUE(ed.tbsTransporte->TabVisible());

        ui::App().OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form &f) {
            auto &p = dynamic_cast<TF_PesquisaGlobal5 &>(f);
            // Partner 105 is located in the second column of the partner search; on a CT-e it also
            // brings carrier 300.
            EXPECT_TRUE(p.Query->locate(p.Query->field(1)->fieldName(), 105));
            f.SetModalResult(ui::mrOk);
        });
        tecla = Qt::Key_F3;
        ed.DBEdit1KeyDown(ed.DBEdit1, tecla, Qt::NoModifier);
        // the supplier and, on a CT-e, the carrier of its entity
        EXPECT_EQ(campo(ed, "CODIGO_FORNECEDOR") + "|" + campo(ed, "RAZAO_SOCIAL_FORNECEDOR") + "|" +
                      campo(ed, "SEQUENCIAL_TRANSPORTADORA"),
                  "105|Transportes Rápido Ltda|300");
        EXPECT_EQ(ed.Panel1->Height(), 220);
        ed.MainTable->cancel();
    });
}

} // namespace
