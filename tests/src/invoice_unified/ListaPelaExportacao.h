#pragma once
// The unified list opened through its export on the suite's database, as the host opens it: the module
// takes over the suite's connection and session in the installation's time zone, dialogs are scripted,
// and the header editor is driven while it is shown modally.
#include "DbFixture.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "db/Session.h"
#include "framework/U_Erro.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo.h"
#include "invoice/unified/U_Nota_Entrada_Novo.h"
#include "invoice/unified/U_Nota_Entrada_Novo_SQL.h"
#include "module/Exports.h"
#include "ui/Application.h"
#include "ui/StdCtrls.h"

#include <ctime>
#include <functional>
#include <gtest/gtest.h>

class ListaPelaExportacaoTest : public testsupport::DbTest {
  protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // the workstation runs in the installation's time zone, as the host program sets it
        qputenv("TZ", db::installationTimeZone().toUtf8());
        tzset();
    }
    void SetUp() override
    {
        ui::App().ResetScript();
        ui::App().SetScripted(true);
        ui::App().SetAutoAcknowledge(true);
        ui::App().SetUnexpectedHandler([](const QString &t) { ADD_FAILURE() << "unexpected dialog: " << t.toStdString(); });
        m_conn = testsupport::connect(databaseName());
        testsupport::execOk(m_conn, "UPDATE morvo.config_morvo SET ativa_nota_entrada_unificada = 1");
        testsupport::execOk(m_conn, "INSERT INTO morvo.morvo_session (name, c_value, n_value) "
                                    "VALUES ('*BDE*DEFAULT COMPANY', '1', 1)");
        DBSync(nullptr, m_conn, nullptr);
    }
    void TearDown() override
    {
        LibExit();
        ui::App().ResetScript();
        ui::App().SetUnexpectedHandler({});
        PQfinish(m_conn);
    }

    // A failure inside a handler reaches the error form: the test fails with its text.
    static void FalhaNoFormularioDeErro()
    {
        ui::App().OnModal(QStringLiteral("TF_Erro"), [](ui::Form &f) {
            auto &erro = dynamic_cast<framework::TF_Erro &>(f);
            ADD_FAILURE() << "error form: " << erro.Memo1->Text().toStdString() << " / "
                          << erro.MensagemTecnica().toStdString();
            f.SetModalResult(ui::mrOk);
        });
    }

    static TF_Nota_Entrada_Novo &abreLista()
    {
        Ex_F_Nota_Entrada_Novo(nullptr, false);
        EXPECT_TRUE(F_Nota_Entrada_Novo);
        return *F_Nota_Entrada_Novo;
    }

    // Reopens the list's query on this invoice alone, whatever its state and dates.
    static void MostraSoANota(TF_Nota_Entrada_Novo &lista, double chave)
    {
        db::Query &q = *lista.Q_Nota_Entrada;
        q.close();
        DefineParametrosNotaEntrada(q, 0, TFiltroSituacao{true, true, true, true, true, true, true, true},
                                    rt::DateTime::today(), rt::DateTime::today(), chave);
        q.open();
    }

    // Runs the script while the header editor that `abre` opens is shown; then, while it is still shown,
    // `antesDeSair` and a cancel that closes it.
    static void NoEditor(const std::function<void()> &abre,
                         const std::function<void(TF_Nota_Entrada_Detalhe_Novo &)> &script,
                         const std::function<void(TF_Nota_Entrada_Detalhe_Novo &)> &antesDeSair = {})
    {
        bool rodou = false;
        ui::App().OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form &f) {
            rodou = true;
            auto &ed = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo &>(f);
            script(ed);
            if (antesDeSair && ed.isVisible()) antesDeSair(ed);
            if (ed.isVisible()) f.SetModalResult(ui::mrCancel);
        });
        abre();
        EXPECT_TRUE(rodou);
    }

    // Leaves without saving what the opening itself completed in the row.
    static void DescartaPendente(TF_Nota_Entrada_Detalhe_Novo &ed)
    {
        if (ed.MainTable->state() != db::DataSetState::Browse) ed.MainTable->cancel();
    }

    PGconn *m_conn = nullptr;
};
