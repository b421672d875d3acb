// The generation-5 list and editor bases over a real table: buttons by permissions and rows, the list
// driving its editor, the caller-answered delete, the view-only opening, the criteria rows kept while
// the list is open, the title-click rewrites, and the texts in the dispatcher's language.
#include "../framework_bases/EditorTestSupport.h"
#include "LanguageTestSupport.h"
#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid2.h"
#include "framework/C_EntryGrid5.h"
#include "framework/U_Listagem.h"
#include "framework/U_Preview.h"
#include "services/U_MORVO.h"

using namespace frameworktest;
using namespace framework;

namespace {

// Editor form used by the tests. It has a data-bound description edit, a grid on the same data,
// and a plain edit whose exits are counted; every commit code the base reports is recorded in
// order.
class TF_Editor5 : public TF_DetailGrid5 {
    RT_CLASS("TF_Editor5", TF_DetailGrid5)
  public:
    using TF_DetailGrid5::TF_DetailGrid5;
    db::DataSource *DS_Editor = nullptr;
    ui::DBEdit *EditDescricao = nullptr;
    ui::DBGrid *GradeEditor = nullptr;
    ui::Edit *EditObs = nullptr;
    int saidasObs = 0;
    QStringList commits;

    void FormShow(rt::Component *sender) override
    {
        // The data source is bound to MainTable before the base show runs, so the bound controls
        // already see the record when the base handles the show.
        DS_Editor->setDataSet(MainTable);
        TF_DetailGrid5::FormShow(sender);
    }
    void FormCreate(rt::Component *sender) override
    {
        TF_DetailGrid5::FormCreate(sender);
        // The tests expect this edit to have the focus when the form opens and again after B_Novo
        // starts the next record.
        FirstTabField = EditDescricao;
        // NewAlterAndDeleteThroughTheEditor expects "0" for each save and "1" for the delete.
        OnCommit.set([this](unsigned char op) { commits << QString::number(op); });
    }

  protected:
    void CreateComponents() override
    {
        TF_DetailGrid5::CreateComponents();
        SetClientWidth(360);
        SetClientHeight(240);
        DS_Editor = new db::DataSource(this);
        EditDescricao = new ui::DBEdit(this, this);
        EditDescricao->setName(QStringLiteral("EditDescricao"));
        EditDescricao->SetDataSource(DS_Editor);
        EditDescricao->SetDataField(QStringLiteral("DESCRICAO"));
        EditDescricao->SetBounds(10, 50, 200, 22);
        GradeEditor = new ui::DBGrid(this, this);
        GradeEditor->setName(QStringLiteral("GradeEditor"));
        GradeEditor->SetBounds(10, 80, 300, 120);
        GradeEditor->SetDataSource(DS_Editor);
        EditObs = new ui::Edit(this, this);
        EditObs->setName(QStringLiteral("EditObs"));
        EditObs->SetBounds(10, 210, 200, 22);
        // Lets a test check that ExecutaOnExit fires the OnExit of a plain edit.
        EditObs->OnExit.set([this](rt::Component *) { ++saidasObs; });
    }
};

// List form over MORVO.TESTE_CADASTRO. It creates its own editor in FormCreate, and its New, Alter
// and Delete buttons hand the list's query to that editor.
class TF_Lista5 : public TF_EntryGrid5 {
    RT_CLASS("TF_Lista5", TF_EntryGrid5)
  public:
    using TF_EntryGrid5::TF_EntryGrid5;
    TF_Editor5 *F_Editor = nullptr;
    ui::GridView *cxVisao = nullptr;

    void FormCreate(rt::Component *sender) override
    {
        TF_EntryGrid5::FormCreate(sender);
        F_Editor = ui::Form::Create<TF_Editor5>(this);
    }

  protected:
    void CreateComponents() override
    {
        TF_EntryGrid5::CreateComponents();
        SetCaption(QStringLiteral("Cadastro"));
        // The two marker comments are where the title-click rewrite and the filter place their
        // WHERE and ORDER BY (see RewriteTable).
        MainTable->setSql(QStringLiteral("SELECT CODIGO, DESCRICAO, VALOR FROM MORVO.TESTE_CADASTRO\n/* Clausula WHERE */\n"
                                         "/* Clausula ORDER BY */\nORDER BY CODIGO"));
        UPD_MainTable->insertSQL().setText(
            QStringLiteral("INSERT INTO MORVO.TESTE_CADASTRO (CODIGO, DESCRICAO, VALOR) VALUES (:CODIGO, :DESCRICAO, :VALOR)"));
        UPD_MainTable->modifySQL().setText(
            QStringLiteral("UPDATE MORVO.TESTE_CADASTRO SET DESCRICAO = :DESCRICAO, VALOR = :VALOR WHERE CODIGO = :OLD_CODIGO"));
        UPD_MainTable->deleteSQL().setText(QStringLiteral("DELETE FROM MORVO.TESTE_CADASTRO WHERE CODIGO = :OLD_CODIGO"));
        // the buttons open the editor on the list's query
        B_Novo->OnClick.set([this](rt::Component *) { F_Editor->NovoRegistro(*MainTable); });
        B_Altera->OnClick.set([this](rt::Component *) { F_Editor->AlteraRegistro(*MainTable); });
        // Passing true with result 0 makes the editor ask the delete question itself.
        // DeleteAnsweredByTheCaller passes false and a ready answer instead.
        B_Exclui->OnClick.set([this](rt::Component *) { F_Editor->ExcluiRegistro(*MainTable, true, 0); });
        SetClientWidth(420);
        SetClientHeight(300);
        // Assigned to the base's Grid member. PrintTitleInTheDispatchersLanguage checks that this
        // is the grid handed to the print hook.
        Grid = new ui::DBGrid(this, this);
        Grid->setName(QStringLiteral("Grid"));
        Grid->SetBounds(10, 50, 380, 120);
        Grid->SetDataSource(DS_MainTable);
        // Second view over the same data, used for CliqueTituloCxGrid.
        cxVisao = new ui::GridView(this, this);
        cxVisao->setName(QStringLiteral("cxVisao"));
        cxVisao->SetBounds(10, 180, 380, 100);
        cxVisao->SetDataSource(DS_MainTable);
    }
};

class Gen5Bases : public EditorTest {
  protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        testsupport::execOk(conn(), QStringLiteral("DELETE FROM morvo.teste_uso"));
    }
    void TearDown() override
    {
        // The print hook and the language module are reset, so the next test prints through the
        // default path with no dispatcher.
        DefineImpressaoListagem({});
        idioma.reset();
        EditorTest::TearDown();
    }
    TF_Lista5 *lista()
    {
        // Each call makes and shows a fresh list with its own editor.
        auto *l = make<TF_Lista5>();
        l->Show();
        return l;
    }
    TF_Editor5 *editor()
    {
        // Created on first use and shared by the rest of the test.
        if (!m_editor) m_editor = make<TF_Editor5>();
        return m_editor;
    }
    // The user's prohibitions: only the one given (none for null).
    static void somenteProibido(const char *coluna)
    {
        // Every permission row is deleted first, so the only prohibition left is the one asked
        // for.
        testsupport::execOk(conn(), QStringLiteral("DELETE FROM morvo.permissao_usuario"));
        if (coluna) proibe(coluna);
    }
    static void script(std::function<void(TF_Editor5 &)> fn)
    {
        // Registers the body that runs while the next TF_Editor5 is shown modally; the body must
        // close the form itself.
        ui::App().OnModal(QStringLiteral("TF_Editor5"), [fn](ui::Form &f) { fn(static_cast<TF_Editor5 &>(f)); });
    }
    // One run of the filter dialog: the script sees its criteria rows, then the dialog is confirmed.
    static void filtra(TF_Lista5 *l, std::function<void(TF_FiltroGlobal2 &)> fn, bool confirma = true)
    {
        // After the script the dialog is confirmed with OK, or with Cancel when confirma is false.
        ui::App().OnModal(QStringLiteral("TF_FiltroGlobal2"), [fn, confirma](ui::Form &f) {
            auto &d = static_cast<TF_FiltroGlobal2 &>(f);
            fn(d);
            (confirma ? d.B_OK : d.B_Cancela)->Click();
        });
        clica(l->B_Filtro);
    }
    static QString codigos(db::DataSet &q)
    {
        QStringList s;
        // Walks from the first row and leaves the cursor at eof.
        for (q.first(); !q.eof(); q.next())
            s << q.fieldByName("CODIGO")->asString();
        return s.join(',');
    }
    static QString criterios(db::DataSet &q)
    {
        QStringList s;
        for (q.first(); !q.eof(); q.next())
            s << q.fieldByName("CAMPO")->asString() + ' ' + q.fieldByName("VALOR1")->asString();
        return s.join(';');
    }
    std::unique_ptr<IdiomaDeTeste> idioma;
    TF_Editor5 *m_editor = nullptr;
};

// --- list buttons ------------------------------------------------------------------------------------------

TEST_F(Gen5Bases, ButtonsFollowPermissionsAndRows)
{
    struct Caso {
        const char *proibicao;
        bool novo, exclui;
    };
    // Each case holds one prohibition and the expected state of New and Delete. no_update expects
    // both to stay on, since the list buttons ignore it.
    for (const Caso c : {Caso{nullptr, true, true}, Caso{"no_insert", false, true}, Caso{"no_update", true, true},
                         Caso{"no_delete", true, false}}) {
        SCOPED_TRACE(c.proibicao ? c.proibicao : "none");
        somenteProibido(c.proibicao);
        // Cleared first, so the check below shows that opening the list switched the audit on.
        LogAuditoriaAtivo = false;
        auto *l = lista();
        EXPECT_TRUE(LogAuditoriaAtivo) << "the list switches the audit on";
        for (bool ativo : {l->B_Novo->Enabled(), l->Novo1->Enabled()})
            EXPECT_EQ(ativo, c.novo);
        EXPECT_EQ(l->B_Altera->Caption(), "&Altera") << "no update permission changes nothing in the list";
        EXPECT_TRUE(l->B_Altera->Enabled());
        EXPECT_TRUE(l->Altera1->Enabled());
        EXPECT_TRUE(l->B_Print->Enabled());
        EXPECT_TRUE(l->Imprime1->Enabled());
        EXPECT_EQ(l->B_Exclui->Enabled(), c.exclui);
        EXPECT_EQ(l->Exclui1->Enabled(), c.exclui);

        // emptied through the editor: edit, delete and print go off, new follows the permission only
        for (int i = 0; i < 3; ++i)
            l->F_Editor->ExcluiRegistro(*l->MainTable, false, ui::mrYes);
        EXPECT_EQ(linhas(), "");
        EXPECT_EQ(l->B_Novo->Enabled(), c.novo);
        for (ui::SpeedButton *b : {l->B_Altera, l->B_Exclui, l->B_Print})
            EXPECT_FALSE(b->Enabled()) << b->name().toStdString();
        for (ui::MenuItem *m : {l->Altera1, l->Exclui1, l->Imprime1})
            EXPECT_FALSE(m->Enabled()) << m->name().toStdString();
        // The three rows are restored so the next case starts from the same table.
        testsupport::execOk(conn(), QStringLiteral("INSERT INTO morvo.teste_cadastro VALUES (1, 'Um', 10), (2, 'Dois', 20), "
                                                   "(3, 'Três', 30)"));
    }
}

TEST_F(Gen5Bases, HiddenButtonsKeepTheirState)
{
    // With an empty table Alter and Delete turn off. Print was hidden before Show, so it keeps its
    // enabled state.
    testsupport::execOk(conn(), QStringLiteral("DELETE FROM morvo.teste_cadastro"));
    auto *l = make<TF_Lista5>();
    l->B_Print->SetVisible(false);
    l->Show();
    EXPECT_TRUE(l->B_Print->Enabled()) << "enabled in the resource, hidden, left alone";
    EXPECT_FALSE(l->B_Altera->Enabled());
    EXPECT_FALSE(l->B_Exclui->Enabled());
}

// --- the list driving its editor ---------------------------------------------------------------------------

TEST_F(Gen5Bases, NewAlterAndDeleteThroughTheEditor)
{
    auto *l = lista();
    // Runs while the editor opened by B_Novo is modal. Saving hides the form, which returns
    // control to the click.
    script([](TF_Editor5 &e) {
        EXPECT_EQ(e.MainTable->state(), db::DataSetState::Insert);
        e.MainTable->fieldByName("CODIGO")->setAsInteger(4);
        e.MainTable->fieldByName("DESCRICAO")->setAsString("Quatro");
        e.MainTable->fieldByName("VALOR")->setAsFloat(4);
        clica(e.B_Grava);
        EXPECT_FALSE(e.Visible());
    });
    clica(l->B_Novo);
    // The new record shows up after the seeded ones, in code order.
    EXPECT_EQ(linhas(), "1:Um:10.00 2:Dois:20.00 3:Três:30.00 4:Quatro:4.00");

    // edit, then close: the question, answered Yes, saves
    l->MainTable->locate("CODIGO", rt::Value(4));
    script([](TF_Editor5 &e) {
        e.MainTable->fieldByName("DESCRICAO")->setAsString("Quatro alterado");
        clica(e.B_Sair);
    });
    // Closing with an unsaved change asks this question, and Yes saves the change.
    ui::App().Answer(ui::mrYes, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    clica(l->B_Altera);
    EXPECT_EQ(linhas(), "1:Um:10.00 2:Dois:20.00 3:Três:30.00 4:Quatro alterado:4.00");

    // delete asks with the editor's question
    l->MainTable->locate("CODIGO", rt::Value(4));
    ui::App().Answer(ui::mrYes, QStringLiteral("Deseja excluir registro?"));
    clica(l->B_Exclui);
    EXPECT_EQ(linhas(), "1:Um:10.00 2:Dois:20.00 3:Três:30.00");
    // Two saves (insert, then update) followed by one delete.
    EXPECT_EQ(l->F_Editor->commits, (QStringList{"0", "0", "1"}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(Gen5Bases, NovoSavesAndStartsTheNextRecord)
{
    script([](TF_Editor5 &e) {
        e.MainTable->fieldByName("CODIGO")->setAsInteger(5);
        ui::App().ProcessMessages();
        EXPECT_EQ(e.ActiveControl(), e.EditDescricao) << "FirstTabField has the focus";
        QTest::keyClicks(e.EditDescricao, "Cinco"); // typed, not yet posted: the exit run posts it
        clica(e.B_Novo);
        // B_Novo saved code 5 and put the table back into insert for the next record.
        EXPECT_EQ(e.MainTable->state(), db::DataSetState::Insert);
        EXPECT_EQ(e.ActiveControl(), e.EditDescricao) << "the show handler focuses the first field again";
        // Leaving the fresh, untouched insert adds no second row, so only 5:Cinco appears. VALOR
        // was never set and shows as "-".
        clica(e.B_Sair);
    });
    editor()->NovoRegistro(*Q);
    EXPECT_EQ(linhas(), "1:Um:10.00 2:Dois:20.00 3:Três:30.00 5:Cinco:-");
}

TEST_F(Gen5Bases, ExitRunsForAnyFocusedControlWhichGetsTheFocusBack)
{
    script([](TF_Editor5 &e) {
        ui::App().ProcessMessages();
        ASSERT_TRUE(e.EditObs->SetFocus());
        // ExecutaOnExit fires the focused control's OnExit, and the focus then goes back to that
        // control.
        e.ExecutaOnExit();
        EXPECT_EQ(e.saidasObs, 1) << "a plain edit exits normally";
        EXPECT_EQ(e.ActiveControl(), e.EditObs);
        ASSERT_TRUE(e.EditDescricao->SetFocus());
        QTest::keyClicks(e.EditDescricao, "Digitado");
        e.ExecutaOnExit();
        // AlteraRegistro opened on row 1 ("Um"). The keys are typed after the existing text, and
        // the exit run posts them into the field.
        EXPECT_EQ(e.MainTable->fieldByName("DESCRICAO")->asString(), "UmDigitado") << "typed after the text";
        EXPECT_EQ(e.ActiveControl(), e.EditDescricao);
        EXPECT_EQ(e.saidasObs, 2);
        // No discards the edit, so the table is unchanged afterwards.
        ui::App().Answer(ui::mrNo, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        clica(e.B_Sair);
    });
    editor()->AlteraRegistro(*Q);
    EXPECT_EQ(linhas(), "1:Um:10.00 2:Dois:20.00 3:Três:30.00");
}

TEST_F(Gen5Bases, DeleteAnsweredByTheCaller)
{
    struct Caso {
        int retorno;
        const char *depois;
    };
    // Only mrYes deletes. It comes last, so the earlier cases all see the full table, and it
    // removes row 1 because Q is put on its first row.
    for (const Caso c :
         {Caso{ui::mrNo, "1:Um:10.00 2:Dois:20.00 3:Três:30.00"}, Caso{ui::mrCancel, "1:Um:10.00 2:Dois:20.00 3:Três:30.00"},
          Caso{ui::mrOk, "1:Um:10.00 2:Dois:20.00 3:Três:30.00"}, Caso{ui::mrYes, "2:Dois:20.00 3:Três:30.00"}}) {
        SCOPED_TRACE(c.retorno);
        Q->first();
        editor()->ExcluiRegistro(*Q, false, c.retorno); // no dialog: an unexpected one fails the test
        EXPECT_EQ(linhas(), c.depois);
    }
    // No dialog may have been shown in any of the four cases.
    EXPECT_TRUE(ui::App().Dialogs().empty());
}

TEST_F(Gen5Bases, ViewOnlyOpeningGivesBackThePreviousStates)
{
    TF_Editor5 *e = editor();
    // These states are set before the view-only opening. Inside it, save and new are all off;
    // afterwards each control gets back exactly what it had: B_Novo and Grava1 off, B_Grava and
    // Novo1 on.
    e->B_Novo->SetEnabled(false);
    e->Grava1->SetEnabled(false);
    script([](TF_Editor5 &f) {
        for (ui::SpeedButton *b : {f.B_Grava, f.B_Novo})
            EXPECT_FALSE(b->Enabled());
        for (ui::MenuItem *m : {f.Grava1, f.Novo1})
            EXPECT_FALSE(m->Enabled());
        f.Close();
    });
    e->ConsultaRegistro(*Q);
    EXPECT_FALSE(e->B_Novo->Enabled());
    EXPECT_TRUE(e->B_Grava->Enabled());
    EXPECT_FALSE(e->Grava1->Enabled());
    EXPECT_TRUE(e->Novo1->Enabled());
}

// --- filter criteria -----------------------------------------------------------------------------------------

TEST_F(Gen5Bases, CriteriaKeptWhileOpenForgottenAfterClose)
{
    auto *l = lista();
    filtra(l, [](TF_FiltroGlobal2 &d) {
        // The first opening of the dialog has no criteria rows.
        EXPECT_TRUE(d.Q_Criterio->isEmpty());
        // Row layout is connector, field, operator, first value, second value. "Contains o" keeps
        // only Dois among Um, Dois and Três.
        d.Q_Criterio->appendRecord({"E", "DESCRICAO", "CONTENDO", "o", ""});
    });
    EXPECT_EQ(codigos(*l->MainTable), "2");
    // The list keeps a copy of the confirmed rows, and the next dialog is filled from it.
    EXPECT_EQ(criterios(*l->Q_Criterio_Filtro2), "DESCRICAO o");

    // cancelled: the rows were offered again and stay as they were
    filtra(
        l, [](TF_FiltroGlobal2 &d) { EXPECT_EQ(criterios(*d.Q_Criterio), "DESCRICAO o"); }, false);
    EXPECT_EQ(criterios(*l->Q_Criterio_Filtro2), "DESCRICAO o");

    // a criterion the server refuses: the message, the stored rows unchanged
    ui::App().Answer(ui::mrOk, QStringLiteral("Erro no Critério de Seleção!"));
    // The server refuses CODIGO = 'abc'. The queued error message is answered, and the stored rows
    // keep the last criteria that worked.
    filtra(l, [](TF_FiltroGlobal2 &d) { d.Q_Criterio->appendRecord({"E", "CODIGO", "IGUAL", "abc", ""}); });
    EXPECT_EQ(criterios(*l->Q_Criterio_Filtro2), "DESCRICAO o");

    filtra(l, [](TF_FiltroGlobal2 &d) {
        EXPECT_EQ(criterios(*d.Q_Criterio), "DESCRICAO o");
        // OR CODIGO = 1 added to "contains o" gives codes 1 and 2.
        d.Q_Criterio->appendRecord({"OU", "CODIGO", "IGUAL", "1", ""});
    });
    EXPECT_EQ(codigos(*l->MainTable), "1,2");
    EXPECT_EQ(criterios(*l->Q_Criterio_Filtro2), "DESCRICAO o;CODIGO 1");

    // Closing the list drops its stored criteria.
    l->Close();
    l->Show();
    filtra(
        l, [](TF_FiltroGlobal2 &d) { EXPECT_TRUE(d.Q_Criterio->isEmpty()) << "a new opening starts empty"; }, false);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST(CopiaRegistros, CopiesEveryRowByPositionIntoAnEmptiedTable)
{
    // CopiaRegistrosQuery first empties the destination, so VELHO is gone, and then copies each
    // source row field by field in position order. The empty first value comes back as null.
    std::unique_ptr<db::MemTable> origem(TF_FiltroGlobal2::CriaTabelaCriterio(nullptr, "A"));
    std::unique_ptr<db::MemTable> destino(TF_FiltroGlobal2::CriaTabelaCriterio(nullptr, "B"));
    origem->open();
    destino->open();
    destino->appendRecord({"E", "VELHO", "IGUAL", "1", ""});
    origem->appendRecord({"E", "CODIGO", "ENTRE", "1", "9"});
    origem->appendRecord({"OU", "NOME", "NULO", "", ""});
    CopiaRegistrosQuery(*destino, *origem);
    ASSERT_EQ(destino->recordCount(), 2);
    destino->last();
    EXPECT_EQ(destino->field(0)->asString(), "OU");
    EXPECT_EQ(destino->field(1)->asString(), "NOME");
    EXPECT_TRUE(destino->field(3)->isNull());
    destino->first();
    EXPECT_EQ(destino->field(4)->asString(), "9");
}

// --- title clicks ------------------------------------------------------------------------------------------

TEST(Titulo5, RewriteTable)
{
    struct Caso {
        const char *nome;
        QStringList sql;
        TipoTitulo tipo;
        QString direcao;
        QStringList esperado;
    };
    // Marker lines the rewrite looks for.
    const QString W = "/* Clausula WHERE */", O = "/* Clausula ORDER BY */";
    // Each case gives the input lines, the kind of caller and the direction. The column is quoted
    // in lower case, "CODIGO" becoming "codigo". Everything from the last ORDER BY marker on is
    // replaced; when there is no such marker, or it sits on the first line, both markers and the
    // order are appended. In the editor variant a WHERE marker with no order gets a second WHERE
    // marker.
    const Caso casos[] = {
        {"list, no markers", {"SELECT A FROM T"}, TituloLista, "", {"SELECT A FROM T", W, O, "ORDER BY \"codigo\""}},
        {"list, old order dropped",
         {"SELECT A FROM T", W, "WHERE A = 1", O, "ORDER BY \"x\"", "-- tail"},
         TituloLista,
         "",
         {"SELECT A FROM T", W, "WHERE A = 1", O, "ORDER BY \"codigo\""}},
        {"list, last marker counts",
         {"SELECT A FROM T", O, "ORDER BY 1", "UNION SELECT B FROM U " + O, "ORDER BY 2"},
         TituloLista,
         "DESC",
         {"SELECT A FROM T", O, "ORDER BY 1", W, O, "ORDER BY \"codigo\" DESC"}},
        {"marker on the first line counts as absent",
         {"SELECT A FROM T " + O},
         TituloLista,
         "ASC",
         {"SELECT A FROM T " + O, W, O, "ORDER BY \"codigo\" ASC"}},
        {"editor, WHERE marker but no order",
         {"SELECT A FROM T", W, "WHERE A = 1"},
         TituloEditor,
         "",
         {"SELECT A FROM T", W, "WHERE A = 1", W, O, "ORDER BY \"codigo\""}},
        {"editor, order replaced",
         {"SELECT A FROM T", O, "ORDER BY 1"},
         TituloEditor,
         "",
         {"SELECT A FROM T", O, "ORDER BY \"codigo\""}},
        {"list, order without WHERE marker",
         {"SELECT A FROM T", O, "ORDER BY 1"},
         TituloLista,
         "",
         {"SELECT A FROM T", W, O, "ORDER BY \"codigo\""}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(SqlOrdenado5(c.sql, "CODIGO", c.direcao, c.tipo), c.esperado) << c.nome;
}

TEST_F(Gen5Bases, TitleClicksOfListEditorAndView)
{
    auto *l = lista();
    // Sorting by description gives Dois, Três, Um, which is codes 2,3,1. The WHERE marker must not
    // be duplicated by the rewrite.
    l->CliqueTitulo(l->Grid->ColumnByField("DESCRICAO"));
    EXPECT_EQ(codigos(*l->MainTable), "2,3,1"); // Dois, Três, Um
    EXPECT_EQ(l->MainTable->sql().text().count("/* Clausula WHERE */"), 1);
    EXPECT_TRUE(l->MainTable->sql().text().trimmed().endsWith("ORDER BY \"descricao\""));

    // the view: descending when its focused column is sorted ascending, else ascending
    l->cxVisao->CreateAllItems();
    ui::GridColumn *valor = l->cxVisao->ColumnByFieldName("VALOR");
    l->cxVisao->SetFocusedColumn(valor);
    // With no clicked column and an unsorted focused column VALOR, the order is ascending: values
    // 10,20,30 give 1,2,3.
    l->CliqueTituloCxGrid(l->cxVisao, nullptr);
    EXPECT_EQ(codigos(*l->MainTable), "1,2,3");
    valor = l->cxVisao->ColumnByFieldName("VALOR"); // the reopened view has its columns anew
    valor->SetSortOrder(ui::SortOrder::Ascending);
    l->cxVisao->SetFocusedColumn(valor);
    // The focused column is sorted ascending, so the order becomes descending on VALOR; the CODIGO
    // column passed in does not set it. 30,20,10 gives 3,2,1.
    l->CliqueTituloCxGrid(l->cxVisao, l->cxVisao->ColumnByFieldName("CODIGO"));
    EXPECT_EQ(codigos(*l->MainTable), "3,2,1");
    EXPECT_TRUE(l->MainTable->sql().text().trimmed().endsWith("ORDER BY \"valor\" DESC"))
        << l->MainTable->sql().text().toStdString();

    // the editor's variant on the caller's query (no markers at all)
    script([](TF_Editor5 &e) {
        e.CliqueTitulo(e.GradeEditor->ColumnByField("VALOR"));
        EXPECT_EQ(codigos(*e.MainTable), "1,2,3");
        e.Close();
    });
    Q->close();
    Q->setSql("SELECT CODIGO, DESCRICAO, VALOR FROM MORVO.TESTE_CADASTRO WHERE VALOR > 0");
    Q->open();
    editor()->ConsultaRegistro(*Q);
    EXPECT_EQ(Q->sql().lines(), (QStringList{"SELECT CODIGO, DESCRICAO, VALOR FROM MORVO.TESTE_CADASTRO WHERE VALOR > 0",
                                             "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"valor\""}));
}

// --- print and languages -------------------------------------------------------------------------------------

TEST_F(Gen5Bases, PrintTitleInTheDispatchersLanguage)
{
    idioma = std::make_unique<IdiomaDeTeste>();
    auto *l = lista();
    QStringList titulos;
    int tipo = -1;
    // Records the listing type and each title; the grid handed over must be the list's Grid.
    DefineImpressaoListagem([&](ui::Form &, rt::Component *g, int t, const QString &s) {
        EXPECT_EQ(g, l->Grid);
        tipo = t;
        titulos << s;
    });
    for (int lingua : {1, 2, 3}) {
        idioma->muda(lingua);
        clica(l->B_Print);
    }
    EXPECT_EQ(tipo, 0);
    // One title per language 1, 2 and 3, each built from a prefix and the list caption.
    EXPECT_EQ(titulos, (QStringList{"Listagem Cadastro", "ListadoCadastro", "ReportCadastro"}));
}

TEST_F(Gen5Bases, PrintPreviewsAGeneration5Listing)
{
    auto *l = lista();
    ui::App().OnModal(QStringLiteral("TF_Relatorio_Preview"), [](ui::Form &f) {
        auto &p = static_cast<TF_Preview &>(f);
        // The preview must hold a generation-5 listing, with the title on its first label.
        auto *r = dynamic_cast<TF_Listagem5 *>(p.ppViewer1->report());
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->QRLabel1->caption, "Listagem Cadastro");
        p.B_Sair->Click();
    });
    clica(l->B_Print);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(Gen5Bases, CaptionsAndQuestionsSwitchWithTheLanguage)
{
    idioma = std::make_unique<IdiomaDeTeste>();
    auto *l = lista();
    EXPECT_EQ(l->B_Novo->Caption(), "&Novo");
    EXPECT_EQ(l->B_Sair->Hint(), "Fechar a janela");
    idioma->muda(2);
    EXPECT_EQ(l->B_Novo->Caption(), "&Nuevo");
    EXPECT_EQ(l->Novo1->Caption(), "&Nuevo");
    EXPECT_EQ(l->B_Sair->Hint(), "Cerrar la ventana");
    // Changing language leaves the caption the descendant set itself.
    EXPECT_EQ(l->Caption(), "Cadastro") << "the descendant's caption is its own";

    script([](TF_Editor5 &e) {
        EXPECT_EQ(e.B_Grava->Caption(), "&Graba");
        e.MainTable->fieldByName("DESCRICAO")->setAsString("Uno");
        clica(e.B_Sair);
    });
    // The save question comes in language 2, and No cancels the change.
    ui::App().Answer(ui::mrNo, QStringLiteral("Desea gravar el registro?"));
    clica(l->B_Altera);
    EXPECT_TRUE(ui::App().Messages().contains("Desea gravar el registro?"));
    EXPECT_EQ(linhas(), "1:Um:10.00 2:Dois:20.00 3:Três:30.00") << "No cancels the change";

    idioma->muda(3);
    // In language 3 the delete question is answered No, so nothing is deleted.
    ui::App().Answer(ui::mrNo, QStringLiteral("Do you delete record?"));
    clica(l->B_Exclui);
    EXPECT_EQ(l->B_Novo->Caption(), "&New");
    idioma->muda(1);
    EXPECT_EQ(l->B_Novo->Caption(), "&Novo");
    // Switching back also restores the editor's texts, not only the list's.
    EXPECT_EQ(l->F_Editor->B_Novo->Hint(), "Gravar e inserir um registro");
}

} // namespace
