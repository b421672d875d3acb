// The generation-2 record editor over a real table: new, edit, save, a failed save keeping the form and
// the cache, retry, delete refused and accepted, the close question, the read-only mode and its undo,
// the exit check on save, permissions read at each opening.
#include "EditorTestSupport.h"

using namespace frameworktest;
using namespace framework;

namespace {

// The fixture creates one TF_Editor_Teste lazily and reuses it for every opening in a test, so
// commits and mostras add up across openings.
class DetailGrid2 : public EditorTest {
protected:
    TF_Editor_Teste *editor()
    {
        if (!m_editor) m_editor = make<TF_Editor_Teste>();
        return m_editor;
    }
    // The script runs when the form with this class name goes modal. Each test registers it before
    // the call that opens the editor.
    void script(std::function<void(TF_Editor_Teste &)> fn)
    {
        ui::App().OnModal(QStringLiteral("TF_Editor_Teste"), [fn](ui::Form &f) { fn(static_cast<TF_Editor_Teste &>(f)); });
    }
    TF_Editor_Teste *m_editor = nullptr;
};

TEST_F(DetailGrid2, NewRecordSavedWithGrava)
{
    script([](TF_Editor_Teste &e) {
        EXPECT_EQ(e.MainTable->state(), db::DataSetState::Insert) << "the descendant's show sees the new record";
        // One show means the descendant's FormShow ran once, for this new record.
        EXPECT_EQ(e.mostras, 1);
        e.MainTable->fieldByName("CODIGO")->setAsInteger(4);
        e.MainTable->fieldByName("DESCRICAO")->setAsString("Quatro");
        e.MainTable->fieldByName("VALOR")->setAsFloat(4);
        clica(e.B_Grava);
        EXPECT_FALSE(e.Visible());
    });
    editor()->NovoRegistro(*Q);
    // Row 4 has been written and the cache emptied; a single commit was recorded.
    EXPECT_EQ(linhas().toStdString(), "1:Um:10.00 2:Dois:20.00 3:Três:30.00 4:Quatro:4.00");
    EXPECT_FALSE(Q->updatesPending());
    EXPECT_EQ(editor()->commits, QStringList{"0"});
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(DetailGrid2, FailedSaveKeepsFormAndCacheThenRetrySaves)
{
    script([this](TF_Editor_Teste &e) {
        // -1 breaks the teste_valor_positivo check made in EditorTest, so the save must fail.
        e.MainTable->fieldByName("VALOR")->setAsFloat(-1);
        clica(e.B_Grava);
        EXPECT_TRUE(e.Visible()) << "a failed save keeps the form";
        EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit);
        EXPECT_TRUE(e.MainTable->updatesPending()) << "the cache keeps the change";
        EXPECT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros.value(0).contains("teste_valor_positivo")) << erros.value(0).toStdString();
        EXPECT_TRUE(e.commits.isEmpty());
        // After the value is fixed, the second save goes through on the same opening.
        e.MainTable->fieldByName("VALOR")->setAsFloat(11);
        clica(e.B_Grava);
        EXPECT_FALSE(e.Visible());
    });
    editor()->AlteraRegistro(*Q);
    EXPECT_EQ(linhas().toStdString(), "1:Um:11.00 2:Dois:20.00 3:Três:30.00");
    EXPECT_FALSE(Q->updatesPending());
    // No session is left idle in a transaction, so the failed save's transaction was closed.
    EXPECT_EQ(testsupport::scalar(conn(), "SELECT count(*) FROM pg_stat_activity WHERE state = 'idle in transaction'"), "0");
}

TEST_F(DetailGrid2, NovoOnAFailingSaveStaysOnTheRecord)
{
    script([this](TF_Editor_Teste &e) {
        // -5 fails the check, so Novo cannot save row 1 and stays on it in Edit state.
        e.MainTable->fieldByName("VALOR")->setAsFloat(-5);
        clica(e.B_Novo);
        EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit);
        EXPECT_EQ(e.MainTable->fieldByName("CODIGO")->asInteger(), 1);
        EXPECT_EQ(e.mostras, 1) << "no new record, no second show";
        EXPECT_EQ(erros.size(), 1);
        e.MainTable->fieldByName("VALOR")->setAsFloat(15);
        // With 15 the pending save succeeds and Novo then starts an insert. Sair leaves that empty
        // insert, and the database keeps 15 on row 1.
        clica(e.B_Novo);
        EXPECT_EQ(e.MainTable->state(), db::DataSetState::Insert);
        EXPECT_EQ(e.mostras, 2) << "the show handler runs again for the new record";
        clica(e.B_Sair);
    });
    // Q is on its first row, code 1, after opening ordered by CODIGO.
    editor()->AlteraRegistro(*Q);
    EXPECT_EQ(linhas().toStdString(), "1:Um:15.00 2:Dois:20.00 3:Três:30.00");
}

TEST_F(DetailGrid2, CloseQuestionAnswers)
{
    struct Caso {
        const char *nome;
        bool altera;
        int resposta; // mrNone: no question expected
        const char *banco;
    };
    const Caso casos[] = {
        {"no change asks nothing", false, ui::mrNone, "1:Um:10.00 2:Dois:20.00 3:Três:30.00"},
        {"yes saves", true, ui::mrYes, "1:Alterado:10.00 2:Dois:20.00 3:Três:30.00"},
        {"no drops", true, ui::mrNo, "1:Um:10.00 2:Dois:20.00 3:Três:30.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each pass restores row 1 and reopens Q so no case sees another's change.
        testsupport::execOk(conn(), QStringLiteral("UPDATE morvo.teste_cadastro SET descricao = 'Um' WHERE codigo = 1"));
        Q->close();
        Q->open();
        // A reply is queued only when the close question is expected.
        if (c.resposta != ui::mrNone) ui::App().Answer(c.resposta, "Dados alterados. Deseja gravar o registro?");
        script([&](TF_Editor_Teste &e) {
            if (c.altera) e.MainTable->fieldByName("DESCRICAO")->setAsString("Alterado");
            clica(e.B_Sair);
            EXPECT_FALSE(e.Visible());
        });
        editor()->AlteraRegistro(*Q);
        EXPECT_EQ(linhas().toStdString(), c.banco);
        EXPECT_FALSE(Q->updatesPending());
        // section(':', 1, 1) takes the description of row 1 from the expected text, for example
        // "Alterado" from "1:Alterado:10.00 ...", so Q itself must show the saved or restored
        // value.
        EXPECT_EQ(Q->fieldByName("DESCRICAO")->asString(), QString::fromUtf8(c.banco).section(':', 1, 1));
    }
}

TEST_F(DetailGrid2, CancelKeepsTheFormAndTheTypedValues)
{
    // The replies are used in order: the first Sair gets Cancel and keeps the form, and the second
    // gets No and drops the typed value.
    ui::App().Answer(ui::mrCancel, "Dados alterados. Deseja gravar o registro?");
    ui::App().Answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
    script([](TF_Editor_Teste &e) {
        e.MainTable->fieldByName("DESCRICAO")->setAsString("Digitado");
        clica(e.B_Sair);
        EXPECT_TRUE(e.Visible());
        EXPECT_EQ(e.MainTable->fieldByName("DESCRICAO")->asString(), "Digitado");
        clica(e.B_Sair);
    });
    editor()->AlteraRegistro(*Q);
    EXPECT_EQ(linhas().toStdString(), "1:Um:10.00 2:Dois:20.00 3:Três:30.00");
}

TEST_F(DetailGrid2, DeleteAskedRefusedAndAccepted)
{
    struct Caso {
        const char *nome;
        int linha;
        int resposta;
        const char *banco;
        int erros;
    };
    // Row 2 is referenced by teste_uso, so the database refuses to delete it and one error is
    // recorded.
    const Caso casos[] = {
        {"no leaves everything", 1, ui::mrNo, "1:Um:10.00 2:Dois:20.00 3:Três:30.00", 0},
        {"refused by the database", 2, ui::mrYes, "1:Um:10.00 2:Dois:20.00 3:Três:30.00", 1},
        {"accepted", 3, ui::mrYes, "1:Um:10.00 2:Dois:20.00", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        erros.clear();
        // An ASSERT here ends the whole test, not only this case.
        ASSERT_TRUE(Q->locate("CODIGO", rt::Value(c.linha)));
        ui::App().Answer(c.resposta, "Deseja excluir registro?");
        // Run catches the refused delete's failure and sends it to erros, so the loop goes on.
        ui::App().Run([&] { editor()->ExcluiRegistro(*Q); });
        EXPECT_EQ(linhas().toStdString(), c.banco);
        EXPECT_EQ(erros.size(), c.erros);
        EXPECT_FALSE(Q->updatesPending());
        // The row count comes from the expected text as spaces plus one, for example "1:Um:10.00
        // 2:Dois:20.00" gives 2.
        EXPECT_EQ(Q->recordCount(), QString::fromUtf8(c.banco).count(' ') + 1) << "a refused delete brings the row back";
    }
    // Only the accepted delete is committed; the editor is shared by all three cases.
    EXPECT_EQ(editor()->commits, QStringList{"1"});
}

TEST_F(DetailGrid2, ExitCheckRunsOnceBeforeTheSave)
{
    struct Caso {
        bool recusa;
        const char *banco;
    };
    for (const Caso c : {Caso{true, "1:Um:10.00"}, Caso{false, "1:Digitado:10.00"}}) {
        SCOPED_TRACE(c.recusa);
        erros.clear();
        // Only the refusing case closes with unsaved text, so only that case gets the question,
        // answered No.
        if (c.recusa) ui::App().Answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
        script([&](TF_Editor_Teste &e) {
            // Pending messages are processed so the focus set at show has arrived before the
            // check.
            ui::App().ProcessMessages();
            EXPECT_EQ(e.ActiveControl(), e.DBEdit1) << "FirstTabField has the focus";
            e.recusaSaida = c.recusa;
            e.verificacoes = 0;
            e.DBEdit1->setText("Digitado");
            // Marking the edit modified makes TDBEditTeste::DoExit post "Digitado" into DESCRICAO
            // when the save leaves it.
            e.DBEdit1->setModified(true);
            clica(e.B_Grava);
            EXPECT_EQ(e.verificacoes, 1);
            EXPECT_EQ(e.ActiveControl(), e.DBEdit1) << "the edit has the focus back";
            // The exit check stays assigned after the save.
            EXPECT_EQ(e.DBEdit1->OnExit.assigned(), true);
            if (c.recusa) {
                EXPECT_EQ(erros, QStringList{"Descrição inválida"});
                EXPECT_TRUE(e.Visible());
                // With the check accepting again, leaving the edit posts the text, and Sair then
                // asks the queued question; No keeps "Um".
                e.recusaSaida = false;
                clica(e.B_Sair);
            }
        });
        // Every case edits row 1, wherever the previous case left Q.
        Q->locate("CODIGO", rt::Value(1));
        editor()->AlteraRegistro(*Q);
        // Only row 1 matters here, so just the start of the line is compared.
        EXPECT_TRUE(linhas().startsWith(QLatin1String(c.banco))) << linhas().toStdString();
    }
}

TEST_F(DetailGrid2, ReadOnlyForNoUpdateAndUndoneByTheNextNewRecord)
{
    proibe("no_update");
    // Lists each button and menu item as its name followed by + when enabled or - when disabled.
    auto estados = [](TF_Editor_Teste &e) {
        QStringList s;
        for (ui::SpeedButton *b : {e.B_Novo, e.B_Grava, e.B_Sair}) s << b->name() + (b->Enabled() ? "+" : "-");
        for (ui::MenuItem *m : {e.Novo1, e.Grava1, e.Sair1, e.Adiciona1}) s << m->name() + (m->Enabled() ? "+" : "-");
        return s.join(' ');
    };
    QString visto;
    for (int abertura = 0; abertura < 2; ++abertura) { // a second read-only opening records the same states
        script([&](TF_Editor_Teste &e) {
            visto = estados(e);
            e.MainTable->fieldByName("DESCRICAO")->setAsString("Alterado");
            clica(e.B_Sair); // asks nothing
            EXPECT_FALSE(e.Visible());
        });
        editor()->AlteraRegistro(*Q);
        EXPECT_EQ(visto.toStdString(), "B_Novo- B_Grava- B_Sair+ Novo1- Grava1- Sair1+ Adiciona1-");
        // A read-only opening is expected to leave the form with no OnShow handler.
        EXPECT_FALSE(editor()->OnShow.assigned());
    }
    EXPECT_EQ(linhas().toStdString(), "1:Um:10.00 2:Dois:20.00 3:Três:30.00");

    // a user without update right but with insert right gets the whole form for a new record
    script([&](TF_Editor_Teste &e) {
        visto = estados(e);
        EXPECT_EQ(e.mostras, 1) << "the show handler is back";
        clica(e.B_Sair); // asks nothing: the insert is cancelled
    });
    // Reset just before this opening, so the script's check counts only this show.
    editor()->mostras = 0;
    editor()->NovoRegistro(*Q);
    EXPECT_EQ(visto.toStdString(), "B_Novo+ B_Grava+ B_Sair+ Novo1+ Grava1+ Sair1+ Adiciona1+");
    // The cancelled insert leaves Q back in Browse.
    EXPECT_EQ(Q->state(), db::DataSetState::Browse);
    EXPECT_EQ(linhas().toStdString(), "1:Um:10.00 2:Dois:20.00 3:Três:30.00");
}

TEST_F(DetailGrid2, PermissionsAreReadAtEachOpening)
{
    bool semAlteracao = true;
    script([&](TF_Editor_Teste &e) {
        // Captured during the opening, so it reflects what that opening read.
        semAlteracao = e.NO_Update;
        clica(e.B_Sair);
    });
    editor()->AlteraRegistro(*Q);
    EXPECT_FALSE(semAlteracao);
    proibe("no_update");
    editor()->AlteraRegistro(*Q);
    EXPECT_TRUE(semAlteracao);
    EXPECT_TRUE(editor()->NO_Update);
    // proibe sets only the named column, so insert stays allowed.
    EXPECT_FALSE(editor()->NO_Insert);
}

TEST_F(DetailGrid2, ViewOpeningDisablesSavingAndGivesItBack)
{
    bool gravaHabilitado = true;
    script([&](TF_Editor_Teste &e) {
        // True if any save or new control is enabled during a view opening; the test expects all
        // of them off.
        gravaHabilitado = e.B_Grava->Enabled() || e.B_Novo->Enabled() || e.Grava1->Enabled() || e.Novo1->Enabled();
        EXPECT_EQ(e.MainTable->state(), db::DataSetState::Browse);
        clica(e.B_Sair);
    });
    editor()->ConsultaRegistro(*Q);
    EXPECT_FALSE(gravaHabilitado);
    // After the view opening closes, saving and new are expected to be enabled again.
    EXPECT_TRUE(editor()->B_Grava->Enabled() && editor()->Novo1->Enabled());
}

} // namespace
