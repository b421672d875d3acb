// The error form: the database's user message for a failure, the copy of both texts, the fallback when
// the error package cannot be reached, and the accounting road that lists and clears the session's
// inconsistencies.
#include "FrameworkTestSupport.h"
#include "core/Exception.h"
#include "db/Query.h"
#include "framework/U_Erro.h"
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"

using namespace frameworktest;
using namespace framework;

namespace {

// Each test gets a fresh TF_Erro bound as the application's exception handler, so any exception
// that escapes ui::App().Run goes to TF_Erro::Translate.
class Erro : public FrameworkTest {
protected:
    // Runs once per suite, after the base has created and attached the database. It seeds two user
    // messages, one keyed by a constraint name and one by a marker word, and a table whose primary
    // key constraint is named teste_erro_unico. Code 1 is already present, so a second insert of 1
    // fails on that constraint.
    static void SetUpTestSuite()
    {
        FrameworkTest::SetUpTestSuite();
        // The second message is built with chr(10), so the stored user text spans two lines; the
        // copy test checks that both lines survive.
        testsupport::execOk(conn(), QStringLiteral(
            "INSERT INTO morvo.erro_mensagem VALUES ('teste_erro_unico', 'Registro já cadastrado.'), "
            "('LINHAS_EXTRA', 'Primeira linha.' || chr(10) || 'Segunda linha.')"));
        testsupport::execOk(conn(), QStringLiteral(
            "CREATE TABLE morvo.teste_erro (codigo numeric(5) CONSTRAINT teste_erro_unico PRIMARY KEY)"));
        testsupport::execOk(conn(), QStringLiteral("INSERT INTO morvo.teste_erro VALUES (1)"));
    }
    void SetUp() override
    {
        FrameworkTest::SetUp();
        m_erro = make<TF_Erro>();
        ui::App().OnException.bind(m_erro.get(), &TF_Erro::Translate);
    }
    // What the error form showed for one failure (the copy is taken while it is up).
    struct Visto {
        int vezes = 0;
        QString memo, copia;
    };
    // Registers a modal script for TF_Erro, runs fn inside the application loop and expects Run to
    // report failure. The script reads the memo, clicks copy and reads the clipboard before
    // pressing the close button. That order matters because both texts are taken while the form is
    // still up.
    Visto falha(const std::function<void()> &fn)
    {
        Visto v;
        ui::App().OnModal(QStringLiteral("TF_Erro"), [&](ui::Form &f) {
            auto &e = static_cast<TF_Erro &>(f);
            ++v.vezes;
            v.memo = e.Memo1->Text();
            e.CopiarInformacoesTecnicas1->Click();
            v.copia = ui::ClipboardText();
            e.SpeedButton1->Click();
        });
        EXPECT_FALSE(ui::App().Run(fn));
        return v;
    }
    rt::ComponentRef<TF_Erro> m_erro;
};

// Goes through the module's own query on "Data_Base", so the failure is the server's duplicate-key
// error naming teste_erro_unico, which matches the seeded message.
void insereDuplicado()
{
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("INSERT INTO MORVO.TESTE_ERRO (CODIGO) VALUES (1)"));
    q.execSQL();
}

TEST_F(Erro, DatabaseFailureShowsTheTranslatedMessageAndCopiesBoth)
{
    const Visto v = falha(insereDuplicado);
    EXPECT_EQ(v.vezes, 1);
    EXPECT_EQ(v.memo, "Registro já cadastrado.");
    // The copied layout, line by line, is: index 0 the shown-message header, 1 the user text, 2
    // blank, 3 the technical header, and everything from 4 onward the technical text. The
    // ASSERT_GE stops the test before indexing if fewer than five lines came back.
    const QStringList linhas = v.copia.split(QLatin1Char('\n'));
    ASSERT_GE(linhas.size(), 5);
    EXPECT_EQ(linhas[0], "****** Mensagem Exibida ******");
    EXPECT_EQ(linhas[1], "Registro já cadastrado.");
    EXPECT_EQ(linhas[2], "");
    EXPECT_EQ(linhas[3], "****** Mensagem Técnica ******");
    EXPECT_TRUE(linhas.mid(4).join(QLatin1Char('\n')).contains(QStringLiteral("teste_erro_unico"))) << v.copia.toStdString();
    // section(..., 4) takes everything from line index 4 to the end, so MensagemTecnica must equal
    // the whole technical block even when it spans several lines.
    EXPECT_EQ(m_erro->MensagemTecnica(), v.copia.section(QLatin1Char('\n'), 4));
}

TEST_F(Erro, CopyKeepsEveryLineOfTheUserMessage)
{
    // The exception text contains LINHAS_EXTRA, the seeded key, so the two-line message is shown.
    // The expected copy keeps its inner newline before the blank separator.
    const Visto v = falha([] { throw rt::Exception(QStringLiteral("falha LINHAS_EXTRA no cálculo")); });
    EXPECT_EQ(v.copia, "****** Mensagem Exibida ******\nPrimeira linha.\nSegunda linha.\n\n"
                       "****** Mensagem Técnica ******\nfalha LINHAS_EXTRA no cálculo");
}

TEST_F(Erro, UnknownTextIsShownAsItIsAndAbortShowsNothing)
{
    // A text with no seeded key is shown unchanged. rt::Abort still makes Run fail, but the form
    // is never shown, so vezes stays 0.
    EXPECT_EQ(falha([] { throw rt::Exception(QStringLiteral("Código inválido")); }).memo, "Código inválido");
    EXPECT_EQ(falha([] { throw rt::Abort(); }).vezes, 0);
}

TEST_F(Erro, WithoutTheErrorPackageTheFailureTextIsShown)
{
    // Renames the attached database away from "Data_Base" for this one failure, so the message
    // lookup cannot reach it and the raw text is shown. The name is put back right after the
    // failure, so later tests find "Data_Base" again.
    base().setDatabaseName(QStringLiteral("Outra_Base"));
    const Visto v = falha([] { throw rt::Exception(QStringLiteral("Sem conexão")); });
    base().setDatabaseName(QStringLiteral("Data_Base"));
    EXPECT_EQ(v.vezes, 1);
    EXPECT_EQ(v.memo, "Sem conexão");
}

TEST_F(Erro, AccountingFailureListsAndClearsOnlyTheSessionsInconsistencies)
{
    // pendentes is how many pending rows are inserted; formularios is how many times the
    // inconsistency list is expected to open.
    struct Caso {
        int pendentes;
        int formularios;
    };
    // There are two cases. With no pending rows the list form is never opened; with two rows it
    // opens once and lists both.
    for (const Caso c : {Caso{0, 0}, Caso{2, 1}}) {
        SCOPED_TRACE(c.pendentes);
        // another session's recorded row stays
        testsupport::execOk(conn(), QStringLiteral("DELETE FROM morvo_fis.inconsistencia_contabilizacao"));
        // Session -1 stands for another session; its 'outra' row must still be the only recorded
        // text at the end of each case.
        testsupport::execOk(conn(), QStringLiteral("INSERT INTO morvo_fis.inconsistencia_contabilizacao "
                                                   "(sessao, especie, descricao_erro) VALUES (-1, 'NE', 'outra')"));
        // Pending rows go through baseConn, the module's own session, which is the one the failure
        // clears. Values follow from i+1: for i=0 that is date 2024-05-01, key 1 and document
        // '101'.
        for (int i = 0; i < c.pendentes; ++i)
            testsupport::execOk(baseConn(), QStringLiteral("INSERT INTO morvo_fis.inconsistencia_pendente "
                                                       "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                                                       "VALUES (1, DATE '2024-05-0%1', %1, 'NE', '10%1', 'Conta sem plano')").arg(i + 1));
        int formularios = 0, linhas = -1;
        ui::App().OnModal(QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"), [&](ui::Form &f) {
            auto &l = static_cast<TF_ProcessarContabilizacaoInconsistencia &>(f);
            ++formularios;
            linhas = l.Q_Inconsistencia->recordCount();
            EXPECT_EQ(l.Caption(), "Inconsistências Contábeis");
            EXPECT_TRUE(l.sPeriodoContabil.contains(QStringLiteral(" a ")));
            l.B_Sair->Click();
        });
        // A DatabaseError carrying ORA-20999 and CTB_ONLINE is the failure expected to route to
        // the accounting inconsistency form rather than to the plain error form.
        EXPECT_FALSE(ui::App().Run([] { throw rt::DatabaseError(QStringLiteral("ORA-20999: CTB_ONLINE inconsistências")); }));
        EXPECT_EQ(formularios, c.formularios);
        // The row count is only meaningful when the form opened; otherwise linhas keeps its
        // starting value of -1.
        if (c.formularios) EXPECT_EQ(linhas, c.pendentes);
        // In both cases the pending table is empty afterwards, checked from the second session.
        EXPECT_EQ(testsupport::scalar(conn(), QStringLiteral("SELECT count(*) FROM morvo_fis.inconsistencia_pendente")), "0");
        EXPECT_EQ(testsupport::scalar(conn(), QStringLiteral("SELECT string_agg(descricao_erro, ',') FROM morvo_fis.inconsistencia_contabilizacao")),
                  "outra");
    }
}

} // namespace
