/*
 * Provides a database-backed fixture and a small TF_DetailGrid2 descendant that the editor and
 * list suites share. EditorTest creates two tables once per suite. Before each test it reloads
 * three rows plus one row referencing row 2, clears the permissions, sends application exceptions
 * into erros, and opens Q with cached updates written through U. TF_Editor_Teste counts its shows,
 * exit checks and commits so tests can assert on them, and TDBEditTeste writes its text into
 * MainTable's field when the edit is left. Tests call proibe to deny a right, linhas to read the
 * table back and clica to press a button as a user would.
 */
#pragma once
// A small record editor and list over morvo.teste_cadastro for the framework suites.
#include "FrameworkTestSupport.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "framework/C_DetailGrid2.h"

namespace frameworktest {

// An edit bound to a field that posts its text when it is left, under the data-aware edit's class name.
class TDBEditTeste : public ui::Edit {
    RT_CLASS("TDBEdit", ui::Edit)
public:
    using ui::Edit::Edit;
    db::DataSet *dataSet = nullptr;
    QString campo;
    // Posts only when the bound dataset is in Edit or Insert and the text was modified; with no
    // dataset the state counts as Inactive and nothing is written. Clearing the modified flag
    // stops a second exit from posting again. The base DoExit runs last, so the exit-check handler
    // set in TF_Editor_Teste sees the field already written.
    void DoExit() override
    {
        const db::DataSetState s = dataSet ? dataSet->state() : db::DataSetState::Inactive;
        if ((s == db::DataSetState::Edit || s == db::DataSetState::Insert) && isModified()) {
            dataSet->fieldByName(campo)->setAsString(text());
            setModified(false);
        }
        ui::Edit::DoExit();
    }
};

class TF_Editor_Teste : public framework::TF_DetailGrid2 {
    RT_CLASS("TF_Editor_Teste", framework::TF_DetailGrid2)
public:
    using framework::TF_DetailGrid2::TF_DetailGrid2;
    TDBEditTeste *DBEdit1 = nullptr;
    int verificacoes = 0;     // runs of DBEdit1's exit check
    bool recusaSaida = false; // the exit check refuses
    int mostras = 0;          // runs of the descendant's show
    // Each op value passed to OnCommit, as text, in call order; it is kept across openings of the
    // same editor.
    QStringList commits;

    // FirstTabField is set before the base FormShow runs, and the tests expect DBEdit1 to hold the
    // focus after the show. dataSet is relinked on every show, so DoExit always posts into the
    // MainTable of the current opening.
    void FormShow(rt::Component *sender) override
    {
        FirstTabField = DBEdit1;
        framework::TF_DetailGrid2::FormShow(sender);
        ++mostras;
        DBEdit1->dataSet = MainTable;
    }
    void FormCreate(rt::Component *sender) override
    {
        framework::TF_DetailGrid2::FormCreate(sender);
        // The commit logger is installed after the base FormCreate, once per form.
        OnCommit.set([this](unsigned char op) { commits << QString::number(op); });
    }

protected:
    void CreateComponents() override
    {
        framework::TF_DetailGrid2::CreateComponents();
        SetClientWidth(360);
        SetClientHeight(160);
        DBEdit1 = new TDBEditTeste(this, this);
        DBEdit1->setName(QStringLiteral("DBEdit1"));
        DBEdit1->campo = QStringLiteral("DESCRICAO");
        DBEdit1->SetBounds(10, 50, 200, 22);
        // The exit check counts every run and, while recusaSaida is set, throws; the message then
        // reaches erros through App's OnException.
        DBEdit1->OnExit.set([this](rt::Component *) {
            ++verificacoes;
            if (recusaSaida) throw rt::Exception(QStringLiteral("Descrição inválida"));
        });
        auto *e2 = new ui::Edit(this, this);
        e2->setName(QStringLiteral("Edit2"));
        e2->SetBounds(10, 80, 200, 22);
    }
};

// The suite's table, its query with cached updates and the update statements; errors are recorded.
class EditorTest : public FrameworkTest {
protected:
    // Runs once per suite. The CHECK constraint rejects negative VALOR, which the failed-save
    // tests use, and teste_uso's foreign key makes the database refuse to delete a referenced row.
    static void SetUpTestSuite()
    {
        FrameworkTest::SetUpTestSuite();
        testsupport::execOk(conn(), QStringLiteral(
            "CREATE TABLE morvo.teste_cadastro (codigo numeric(5) PRIMARY KEY, descricao varchar(40), "
            "valor numeric(10,2) CONSTRAINT teste_valor_positivo CHECK (valor >= 0))"));
        testsupport::execOk(conn(), QStringLiteral(
            "CREATE TABLE morvo.teste_uso (codigo numeric(5) REFERENCES morvo.teste_cadastro)"));
    }
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // teste_uso is emptied before teste_cadastro because its rows reference that table.
        testsupport::execOk(conn(), QStringLiteral("DELETE FROM morvo.teste_uso; DELETE FROM morvo.teste_cadastro; "
                                                   "DELETE FROM morvo.permissao_usuario"));
        testsupport::execOk(conn(), QStringLiteral("INSERT INTO morvo.teste_cadastro VALUES (1, 'Um', 10), (2, 'Dois', 20), (3, 'Três', 30)"));
        // Row 2 is referenced, so any delete of it fails; the delete tests count on this.
        testsupport::execOk(conn(), QStringLiteral("INSERT INTO morvo.teste_uso VALUES (2)"));
        erros.clear();
        // Exceptions reported through App are collected as text instead of escaping, and the list
        // is cleared for every test.
        ui::App().OnException.set([this](rt::Component *, const std::exception &e) {
            erros << QString::fromUtf8(e.what());
        });
        Q = std::make_unique<db::Query>();
        Q->setName(QStringLiteral("Q_Cadastro"));
        Q->setDatabaseName(QStringLiteral("Data_Base"));
        Q->setSql(QStringLiteral("SELECT CODIGO, DESCRICAO, VALOR FROM MORVO.TESTE_CADASTRO ORDER BY CODIGO"));
        U = std::make_unique<db::UpdateSQL>();
        U->insertSQL().setText(QStringLiteral("INSERT INTO MORVO.TESTE_CADASTRO (CODIGO, DESCRICAO, VALOR) VALUES (:CODIGO, :DESCRICAO, :VALOR)"));
        U->modifySQL().setText(QStringLiteral("UPDATE MORVO.TESTE_CADASTRO SET DESCRICAO = :DESCRICAO, VALOR = :VALOR WHERE CODIGO = :OLD_CODIGO"));
        U->deleteSQL().setText(QStringLiteral("DELETE FROM MORVO.TESTE_CADASTRO WHERE CODIGO = :OLD_CODIGO"));
        // With cached updates, edits stay in Q until applied through U; :OLD_CODIGO is the key
        // value from before the edit.
        Q->setCachedUpdates(true);
        Q->setUpdateObject(U.get());
        Q->open();
    }
    void TearDown() override
    {
        // Q is released before U because Q holds U as its update object.
        Q.reset();
        U.reset();
        FrameworkTest::TearDown();
    }
    // First makes sure a permission row with all rights allowed exists for the session user, then
    // sets the named column to 1 on every row. The column name is pasted into the SQL text
    // unchanged.
    static void proibe(const char *coluna)
    {
        testsupport::execOk(conn(), QStringLiteral("INSERT INTO morvo.permissao_usuario (usuario, no_insert, no_update, no_delete) "
                                                   "VALUES (upper(session_user), 0, 0, 0) ON CONFLICT DO NOTHING"));
        testsupport::execOk(conn(), QStringLiteral("UPDATE morvo.permissao_usuario SET %1 = 1").arg(QLatin1String(coluna)));
    }
    // Reads the whole table as one line ordered by code, for example "1:Um:10.00 2:Dois:20.00
    // 3:Três:30.00"; a null description or value shows as '-'.
    static QString linhas()
    {
        return testsupport::scalar(conn(), QStringLiteral(
            "SELECT string_agg(codigo || ':' || coalesce(descricao, '-') || ':' || coalesce(valor::text, '-'), ' ' ORDER BY codigo) "
            "FROM morvo.teste_cadastro"));
    }
    // Runs a toolbar button as the user's click does (failures go to the recorded errors).
    static void clica(ui::Control *b) { ui::App().Run([b] { b->Click(); }, b); }

    std::unique_ptr<db::Query> Q;
    std::unique_ptr<db::UpdateSQL> U;
    QStringList erros;
};

} // namespace frameworktest
