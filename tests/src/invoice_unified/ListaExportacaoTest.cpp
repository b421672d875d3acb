// The unified list opened through its export on the suite's database, as the host opens it.
#include "DbFixture.h"
#include "invoice/unified/U_Nota_Entrada_Novo_StandIn.h"
#include "module/Exports.h"

#include "db/Field.h"
#include "db/Query.h"
#include "db/Session.h"
#include "ui/Application.h"

#include <ctime>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class ListaExportacao : public testsupport::DbTest {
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
        m_conn = connect(databaseName());
        execOk(m_conn, "UPDATE morvo.config_morvo SET ativa_nota_entrada_unificada = 1");
        execOk(m_conn, "INSERT INTO morvo.morvo_session (name, c_value, n_value) VALUES ('*BDE*DEFAULT COMPANY', '1', 1)");
        DBSync(nullptr, m_conn, nullptr);
    }
    void TearDown() override
    {
        LibExit();
        ui::App().ResetScript();
        ui::App().SetUnexpectedHandler({});
        PQfinish(m_conn);
    }
    PGconn *m_conn = nullptr;
};

TEST_F(ListaExportacao, AbreNosUltimos60DiasDaEmpresa)
{
    int linhas = -1;
    QStringList situacoes;
    ui::App().OnModal(QStringLiteral("TF_Nota_Entrada_Novo"), [&](ui::Form &f) {
        auto &lista = dynamic_cast<TF_Nota_Entrada_Novo &>(f);
        linhas = lista.Q_Nota_Entrada->recordCount();
        for (lista.Q_Nota_Entrada->first(); !lista.Q_Nota_Entrada->eof(); lista.Q_Nota_Entrada->next())
            situacoes << lista.Q_Nota_Entrada->fieldByName(QStringLiteral("SITUACAO"))->asString();
        f.SetModalResult(ui::mrOk);
    });
    Ex_F_Nota_Entrada_Novo(nullptr, true);
    EXPECT_EQ(QString::number(linhas),
              scalar(m_conn, "SELECT count(*) FROM morvo_mat.nota_entrada WHERE codigo_empresa = 1 AND situacao IN "
                             "('A','D','V','O','L') AND data_entrada >= trunc(LOCALTIMESTAMP(0)) - 60"));
    EXPECT_GT(linhas, 0);
    situacoes.removeDuplicates();
    situacoes.sort();
    EXPECT_EQ(situacoes.join(QString()).toStdString(), "ADLV");
}

TEST_F(ListaExportacao, ChaveDesligadaRecusaATela)
{
    execOk(m_conn, "UPDATE morvo.config_morvo SET ativa_nota_entrada_unificada = 0");
    Ex_F_Nota_Entrada_Novo(nullptr, false);
    ui::App().ProcessMessages();
    ASSERT_FALSE(ui::App().Dialogs().empty());
    EXPECT_EQ(ui::App().Dialogs().front().text.toStdString(),
              "É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro \"Ativa Nota de "
              "Entrada Unificada\" nas Configurações do Sistema!\" ");
    EXPECT_FALSE(F_Nota_Entrada_Novo);
}

} // namespace
