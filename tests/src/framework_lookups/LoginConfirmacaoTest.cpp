// The login confirmation against the cluster's real roles (password authentication on the socket).
#include "LookupFixture.h"
#include "framework/U_Login_Confirmacao.h"

namespace {

QString senhaConfirma() { return qEnvironmentVariable("NE_CONFIRM_PASSWORD", QStringLiteral("confirma")); }
QString senhaUsuario() { return qEnvironmentVariable("NE_DEMO_PASSWORD", QStringLiteral("usuario")); }

struct Tentativa {
    QString usuario, senha;
    bool aceita;
};

// Runs the dialog with a list of attempts (OK after each; cancel after the last refused one).
TF_Login_Confirmacao *confirma(LookupTest *, std::vector<rt::ComponentRef<ui::Form>> &formas, const std::vector<Tentativa> &ts,
                               QString *usuarioInicial = nullptr)
{
    auto *f = ui::Form::Create<TF_Login_Confirmacao>(nullptr);
    formas.push_back(f);
    for (const Tentativa &t : ts)
        if (!t.aceita) ui::App().Answer(ui::mrOk, QStringLiteral("Senha e usuário não combinam !"));
    ui::App().OnModal(QStringLiteral("TF_Login_Confirmacao"), [&](ui::Form &) {
        if (usuarioInicial) *usuarioInicial = f->Usuario->Text();
        for (const Tentativa &t : ts) {
            f->Usuario->SetText(t.usuario);
            f->Senha->SetText(t.senha);
            f->B_OK->Click();
            EXPECT_EQ(f->ModalResult() == ui::mrOk, t.aceita) << t.usuario.toStdString();
            if (f->ModalResult() != ui::mrNone) return;
            EXPECT_EQ(f->conectou, 0);
            EXPECT_TRUE(f->Senha->Focused() || !f->Active());
        }
        f->B_Cancela->Click();
    });
    f->ShowModal();
    return f;
}

TEST_F(LookupTest, LoginAcceptsTheRightPasswordOfAnotherUser)
{
    QString inicial;
    TF_Login_Confirmacao *f = confirma(this, m_forms, {{QStringLiteral("ne_confirma"), senhaConfirma(), true}}, &inicial);
    EXPECT_EQ(inicial.toStdString(), "MORVO"); // the current user comes first
    EXPECT_EQ(f->conectou, 1);
    EXPECT_EQ(f->current_user.toStdString(), "NE_CONFIRMA");
    // nothing of the password stays behind, and the probe connection is gone
    EXPECT_FALSE(f->Database_Login->connected());
    EXPECT_TRUE(f->Database_Login->params().value(QStringLiteral("PASSWORD")).isEmpty());
    EXPECT_TRUE(f->Senha->echoMode() == QLineEdit::Password);
}

TEST_F(LookupTest, LoginRefusesWrongPasswordsThenCancels)
{
    // a wrong password, the right one in capitals (passwords keep their case), an empty one, an unknown user
    TF_Login_Confirmacao *f = confirma(this, m_forms,
                                       {{QStringLiteral("NE_CONFIRMA"), QStringLiteral("errada"), false},
                                        {QStringLiteral("NE_CONFIRMA"), senhaConfirma().toUpper(), false},
                                        {QStringLiteral("NE_CONFIRMA"), QString(), false},
                                        {QStringLiteral("NINGUEM"), senhaConfirma(), false}});
    EXPECT_EQ(f->conectou, 0);
    EXPECT_TRUE(f->current_user.isEmpty());
    EXPECT_EQ(ui::App().Messages().count(QStringLiteral("Senha e usuário não combinam !")), 4);
    // the server's own message never reaches the user
    for (const QString &m : ui::App().Messages()) EXPECT_FALSE(m.contains(QStringLiteral("password"))) << m.toStdString();
}

TEST_F(LookupTest, LoginSecondAttemptWithAnotherUserAfterAFailure)
{
    TF_Login_Confirmacao *f = confirma(this, m_forms,
                                       {{QStringLiteral("NE_USUARIO"), QStringLiteral("nada"), false},
                                        {QStringLiteral("NE_USUARIO"), senhaUsuario(), true}});
    EXPECT_EQ(f->conectou, 1);
    EXPECT_EQ(f->current_user.toStdString(), "NE_USUARIO");
}

TEST_F(LookupTest, LoginProbeReachesTheMainServer)
{
    const QString s = TF_Login_Confirmacao::ServidorPrincipal(*m_db);
    EXPECT_TRUE(s.endsWith(QLatin1Char('/') + databaseName())) << s.toStdString();
}

} // namespace
