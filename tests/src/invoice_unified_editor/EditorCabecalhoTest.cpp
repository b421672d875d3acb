// The header editor opened from the unified list on the suite's database, as the user opens it: new
// invoices, the state and enabling rules, the closing questions and the configuration-driven layout.
#include "DbFixture.h"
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
#include "ui/Application.h"
#include "ui/DBCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/GridView.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

#include <ctime>
#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class EditorCabecalho : public DbTest {
  protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        qputenv("TZ", db::installationTimeZone().toUtf8());
        tzset();
    }
    void SetUp() override
    {
        ui::App().ResetScript();
        ui::App().SetScripted(true);
        ui::App().SetAutoAcknowledge(true);
        ui::App().SetUnexpectedHandler([](const QString &t) { ADD_FAILURE() << "unexpected dialog: " << t.toStdString(); });
        m_conn = connect(databaseName());
        execOk(m_conn, "UPDATE morvo.config_morvo SET ativa_nota_entrada_unificada = 1");
        execOk(m_conn, "INSERT INTO morvo.morvo_session (name, c_value, n_value) VALUES ('*BDE*DEFAULT COMPANY', '1', 1)");
        DBSync(nullptr, m_conn, nullptr);
        // a failure inside a handler reaches the error form: the test shows its text
        ui::App().OnModal(QStringLiteral("TF_Erro"), [](ui::Form &f) {
            auto &erro = dynamic_cast<framework::TF_Erro &>(f);
            ADD_FAILURE() << "error form: " << erro.Memo1->Text().toStdString() << " / " << erro.MensagemTecnica().toStdString();
            f.SetModalResult(ui::mrOk);
        });
    }
    void TearDown() override
    {
        LibExit();
        ui::App().ResetScript();
        ui::App().SetUnexpectedHandler({});
        PQfinish(m_conn);
    }
    TF_Nota_Entrada_Novo &abreLista()
    {
        Ex_F_Nota_Entrada_Novo(nullptr, false);
        EXPECT_TRUE(F_Nota_Entrada_Novo);
        return *F_Nota_Entrada_Novo;
    }
    // Opens the editor on one invoice (reopening the list on it) and runs the script while it is shown.
    void abreNota(double chave, const std::function<void(TF_Nota_Entrada_Detalhe_Novo &)> &script)
    {
        TF_Nota_Entrada_Novo &lista = abreLista();
        db::Query &q = *lista.Q_Nota_Entrada;
        q.close();
        DefineParametrosNotaEntrada(q, 0, TFiltroSituacao{true, true, true, true, true, true, true, true}, rt::DateTime::today(),
                                    rt::DateTime::today(), chave);
        q.open();
        ASSERT_EQ(q.recordCount(), 1) << chave;
        bool rodou = false;
        ui::App().OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form &f) {
            rodou = true;
            script(dynamic_cast<TF_Nota_Entrada_Detalhe_Novo &>(f));
            if (f.isVisible()) f.SetModalResult(ui::mrCancel);
        });
        lista.B_AlteraClick(nullptr);
        EXPECT_TRUE(rodou);
    }
    PGconn *m_conn = nullptr;
};

TEST_F(EditorCabecalho, AbreNotaAbertaComItens)
{
    abreNota(700001, [](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_EQ(ed.Caption().toStdString(), "Detalhes Nota Entrada");
        EXPECT_EQ(ed.Q_Item_Entrada->recordCount(), 2);
        EXPECT_FALSE(ed.DBEdit4->Enabled());
        EXPECT_EQ(ed.b_conferir_nota->Caption().toStdString(), "&Fechar Nota");
    });
}

} // namespace
