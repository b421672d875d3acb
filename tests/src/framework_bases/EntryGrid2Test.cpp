// The generation-2 list base over a real table: permissions at show, title-click ordering, the filter
// through the dialog's entry point, the listing print, one-row refresh in place, and the list driving
// its record editor.
#include "EditorTestSupport.h"
#include "framework/C_EntryGrid2.h"
#include "services/U_MORVO.h"

using namespace frameworktest;
using namespace framework;

namespace {

// A list form whose toolbar buttons open its own TF_Editor_Teste on Q_Lista.
class TF_Lista_Teste : public TF_EntryGrid2 {
    RT_CLASS("TF_Lista_Teste", TF_EntryGrid2)
public:
    using TF_EntryGrid2::TF_EntryGrid2;
    db::Query *Q_Lista = nullptr;
    db::UpdateSQL *U_Lista = nullptr;
    TF_Editor_Teste *F_Editor = nullptr;

    void FormCreate(rt::Component *sender) override
    {
        // MainTable is pointed at Q_Lista after the base FormCreate, and the editor is created
        // with the list as its owner.
        TF_EntryGrid2::FormCreate(sender);
        MainTable = Q_Lista;
        F_Editor = ui::Form::Create<TF_Editor_Teste>(this);
    }
    // This handler is not an override; CreateComponents binds it to B_Novo's click.
    void B_NovoClick(rt::Component *) { F_Editor->NovoRegistro(*Q_Lista); }
    void B_AlteraClick(rt::Component *sender) override
    {
        // The base handler runs first, then the editor opens on the list's current row.
        TF_EntryGrid2::B_AlteraClick(sender);
        F_Editor->AlteraRegistro(*Q_Lista);
    }
    void B_ExcluiClick(rt::Component *sender) override
    {
        TF_EntryGrid2::B_ExcluiClick(sender);
        F_Editor->ExcluiRegistro(*Q_Lista);
    }

protected:
    void CreateComponents() override
    {
        TF_EntryGrid2::CreateComponents();
        SetCaption(QStringLiteral("Cadastro de Teste"));
        Q_Lista = new db::Query(this);
        Q_Lista->setName(QStringLiteral("Q_Lista"));
        Q_Lista->setDatabaseName(QStringLiteral("Data_Base"));
        Q_Lista->setSql(QStringLiteral("SELECT CODIGO, DESCRICAO, VALOR FROM MORVO.TESTE_CADASTRO WHERE VALOR >= :MINIMO"));
        // With MINIMO at 0 the condition VALOR >= 0 keeps all three rows.
        Q_Lista->paramByName(QStringLiteral("MINIMO")).setAsFloat(0);
        U_Lista = new db::UpdateSQL(this);
        U_Lista->insertSQL().setText(QStringLiteral("INSERT INTO MORVO.TESTE_CADASTRO (CODIGO, DESCRICAO, VALOR) VALUES (:CODIGO, :DESCRICAO, :VALOR)"));
        U_Lista->modifySQL().setText(QStringLiteral("UPDATE MORVO.TESTE_CADASTRO SET DESCRICAO = :DESCRICAO, VALOR = :VALOR WHERE CODIGO = :OLD_CODIGO"));
        U_Lista->deleteSQL().setText(QStringLiteral("DELETE FROM MORVO.TESTE_CADASTRO WHERE CODIGO = :OLD_CODIGO"));
        Q_Lista->setCachedUpdates(true);
        Q_Lista->setUpdateObject(U_Lista);
        B_Novo->OnClick.bind(this, &TF_Lista_Teste::B_NovoClick);
    }
};

// A filter dialog that answers with a fixed text, criterion and order list.
struct FiltroFixo : DialogoFiltro {
    QString resposta, criterio, ordem;
    std::vector<db::Param> params;
    bool *mostrado = nullptr;
    // Reports whether the dialog was to be shown and copies the query's current parameters. It
    // stores the fixed criterion and order, then returns resposta, or the query's own SQL when
    // resposta is empty, which the filter test treats as a cancel.
    QString Filtro(db::Query &q, bool mostra) override
    {
        if (mostrado) *mostrado = mostra;
        for (int i = 0; i < q.paramCount(); ++i) params.push_back(q.params()[i]);
        Criterio = criterio;
        OrdemCommaText = ordem;
        return resposta.isEmpty() ? q.sql().text() : resposta;
    }
    std::vector<db::Param> Parametros() const override { return params; }
};

class EntryGrid2 : public EditorTest {
protected:
    void TearDown() override
    {
        // The global dialog and print hooks are cleared so later tests do not call closures that
        // capture this test's locals.
        DefineDialogoFiltro({});
        DefineImpressaoListagem({});
        EditorTest::TearDown();
    }
    TF_Lista_Teste *lista()
    {
        auto *l = make<TF_Lista_Teste>();
        l->Show();
        return l;
    }
    // Walks the query from its first row and then returns to the saved bookmark, so the caller's
    // position is kept.
    static QString codigos(db::DataSet &q)
    {
        QStringList s;
        const db::Bookmark b = q.bookmark();
        for (q.first(); !q.eof(); q.next()) s << q.fieldByName("CODIGO")->asString();
        q.gotoBookmark(b);
        return s.join(',');
    }
};

TEST_F(EntryGrid2, PermissionsAtShow)
{
    struct Caso {
        const char *proibicao;
        bool novo;
        const char *altera;
        bool exclui;
    };
    for (const Caso c : {Caso{nullptr, true, "&Altera", true}, Caso{"no_insert", false, "&Altera", true},
                         Caso{"no_update", true, "&Visualiza", true}, Caso{"no_delete", true, "&Altera", false}}) {
        SCOPED_TRACE(c.proibicao ? c.proibicao : "none");
        testsupport::execOk(conn(), QStringLiteral("DELETE FROM morvo.permissao_usuario"));
        if (c.proibicao) proibe(c.proibicao);
        // Reset before the list is shown so the check proves that the show sets it.
        LogAuditoriaAtivo = false;
        auto *l = lista();
        EXPECT_TRUE(LogAuditoriaAtivo);
        EXPECT_EQ(l->B_Novo->Enabled(), c.novo);
        EXPECT_EQ(l->Novo1->Enabled(), c.novo);
        EXPECT_EQ(l->B_Altera->Caption().toStdString(), c.altera);
        EXPECT_TRUE(l->B_Altera->Enabled());
        EXPECT_EQ(l->B_Exclui->Enabled(), c.exclui);
        EXPECT_EQ(l->Exclui1->Enabled(), c.exclui);
        EXPECT_FALSE(l->B_Print->Enabled());
        EXPECT_TRUE(l->Q_Lista->active());
        // The initial filter SQL is expected to be the query text as it is at show.
        EXPECT_EQ(l->SQL_INICIAL_Filtro, l->Q_Lista->sql().text());
        EXPECT_EQ(NomeFormularioAtual(), l->name());
    }
}

// Trace from the expected outputs: unmarked SQL is wrapped in SELECT * FROM (...) X and sorted
// ASC. A second call on the same field flips it to DESC, a different field starts at ASC, and
// direcao false writes no direction. An embedded quote in the field name is doubled.
TEST(OrdenacaoSql, RewriteTable)
{
    struct Caso {
        QString sql, campo;
        bool direcao;
        QString esperado;
    };
    const QString marcado = "SELECT A FROM T\n/* Clausula ORDER BY */\nORDER BY \"codigo\" ASC /* ORDER ASC */";
    const Caso casos[] = {
        {"SELECT A FROM T", "CODIGO", true, "SELECT * FROM (SELECT A FROM T) X\n/* Clausula ORDER BY */\nORDER BY \"codigo\" ASC /* ORDER ASC */"},
        {marcado, "CODIGO", true, "SELECT A FROM T\n/* Clausula ORDER BY */\nORDER BY \"codigo\" DESC /* ORDER DESC */"},
        {marcado, "VALOR", true, "SELECT A FROM T\n/* Clausula ORDER BY */\nORDER BY \"valor\" ASC /* ORDER ASC */"},
        {marcado, "CODIGO", false, "SELECT A FROM T\n/* Clausula ORDER BY */\nORDER BY \"codigo\""},
        {"SELECT 1 \"Nome\"\"X\" FROM T", "Nome\"X", true,
         "SELECT * FROM (SELECT 1 \"Nome\"\"X\" FROM T) X\n/* Clausula ORDER BY */\nORDER BY \"Nome\"\"X\" ASC /* ORDER ASC */"},
    };
    for (const Caso &c : casos) EXPECT_EQ(SqlOrdenadoPor(c.sql, c.campo, c.direcao).toStdString(), c.esperado.toStdString());
}

TEST_F(EntryGrid2, TitleClicksAlternateAndWrapOnce)
{
    auto *l = lista();
    db::Field *descricao = l->Q_Lista->fieldByName("DESCRICAO");
    // DESCRICAO sorts Dois, Três, Um, so codes 2,3,1 ascending and 1,3,2 descending, and the third
    // click goes back to ascending.
    const char *esperado[] = {"2,3,1", "1,3,2", "2,3,1"}; // Dois, Três, Um
    for (const char *ordem : esperado) {
        l->OnCliqueTitulo(l->Q_Lista->fieldByName("DESCRICAO"));
        EXPECT_EQ(codigos(*l->Q_Lista).toStdString(), ordem);
    }
    // Repeated clicks wrap the SQL only once.
    EXPECT_EQ(l->Q_Lista->sql().text().count("SELECT * FROM ("), 1);
    EXPECT_EQ(l->ULTIMO_ORDER_BY_Filtro, "\"descricao\"");
    EXPECT_EQ(l->Q_Lista->params().paramByName("MINIMO").asFloat(), 0) << "parameters survive the rewrite";
    l->OnCliqueTitulo(l->Q_Lista->fieldByName("VALOR"));
    EXPECT_TRUE(l->Q_Lista->sql().text().trimmed().endsWith("ORDER BY \"valor\" ASC /* ORDER ASC */"));
    (void)descricao;
    // Called with a null grid, the sort ends with a bare ORDER BY and yields codes in plain order.
    OrdenaColunaGrid(nullptr, l->Q_Lista->fieldByName("CODIGO"));
    EXPECT_TRUE(l->Q_Lista->sql().text().trimmed().endsWith("ORDER BY \"codigo\""));
    EXPECT_EQ(codigos(*l->Q_Lista).toStdString(), "1,2,3");
}

TEST_F(EntryGrid2, FilterThroughTheDialog)
{
    auto *l = lista();
    l->Q_Lista->locate("CODIGO", rt::Value(2));
    // cancelled (same text): nothing changes, nothing is stored
    bool mostrado = false;
    DefineDialogoFiltro([&] {
        auto d = std::make_unique<FiltroFixo>();
        d->criterio = "ignorado";
        d->mostrado = &mostrado;
        return d;
    });
    // The dialog returns the same text, so nothing is stored and the cursor stays on row 2.
    l->B_Filtro->Click();
    EXPECT_TRUE(mostrado);
    EXPECT_TRUE(l->ULTIMO_CRITERIO_Filtro.isEmpty());
    EXPECT_EQ(l->Q_Lista->fieldByName("CODIGO")->asInteger(), 2) << "position kept";

    // a new text: applied with the captured parameters, criterion and order stored
    l->Q_Lista->params().paramByName("MINIMO").setAsFloat(15);
    DefineDialogoFiltro([&] {
        auto d = std::make_unique<FiltroFixo>();
        d->resposta = l->SQL_INICIAL_Filtro + "\n AND DESCRICAO <> :EXCLUIDA";
        d->criterio = "DESCRICAO <> :EXCLUIDA";
        d->ordem = "\"codigo\"";
        d->mostrado = &mostrado;
        db::Param excluida("EXCLUIDA", db::ParamType::String);
        excluida.setValue(rt::Value(QStringLiteral("Três")));
        d->params.push_back(excluida);
        return d;
    });
    // Preset to true so the hook has to change it for the check below to pass.
    mostrado = true;
    l->AplicaFiltro("VALOR > 0");
    EXPECT_FALSE(mostrado) << "AplicaFiltro runs the dialog hidden";
    EXPECT_EQ(codigos(*l->Q_Lista).toStdString(), "2");
    EXPECT_EQ(l->ULTIMO_CRITERIO_Filtro, "DESCRICAO <> :EXCLUIDA");
    EXPECT_EQ(l->ULTIMO_ORDER_BY_Filtro, "\"codigo\"");
    EXPECT_EQ(l->ULTIMA_CONDICAO_EXTRA, "VALOR > 0");
    EXPECT_EQ(l->GetCriterioFiltro(), l->ULTIMO_CRITERIO_Filtro);
}

TEST_F(EntryGrid2, ListingPrintsTheGridWithTheFormsTitle)
{
    auto *l = lista();
    QString titulo;
    int tipo = -1;
    DefineImpressaoListagem([&](ui::Form &, rt::Component *, int t, const QString &s) {
        tipo = t;
        titulo = s;
    });
    // No grid has been set yet, so the print hook must not run and tipo stays -1.
    l->B_PrintClick(l->B_Print);
    EXPECT_EQ(tipo, -1) << "no grid set: nothing";
    l->Grid = l->Q_Lista; // any component stands for the grid here
    l->B_PrintClick(l->B_Print);
    EXPECT_EQ(tipo, 0);
    // The title is "Listagem " followed by the form's caption.
    EXPECT_EQ(titulo, "Listagem Cadastro de Teste");
}

TEST_F(EntryGrid2, RowRefreshInPlace)
{
    auto *l = lista();
    ASSERT_TRUE(l->Q_Lista->locate("CODIGO", rt::Value(2)));
    testsupport::execOk(conn(), "UPDATE morvo.teste_cadastro SET descricao = 'Dois novo', valor = 22 WHERE codigo = 2");
    // Rereads the current row from the database by its CODIGO key and updates the fields in place.
    l->AtualizaValueFields("CODIGO");
    EXPECT_EQ(l->Q_Lista->fieldByName("CODIGO")->asInteger(), 2) << "the cursor stays";
    EXPECT_EQ(l->Q_Lista->fieldByName("DESCRICAO")->asString(), "Dois novo");
    EXPECT_EQ(l->Q_Lista->fieldByName("VALOR")->asFloat(), 22);
    EXPECT_FALSE(l->Q_Lista->updatesPending());
    // teste_uso is emptied first because it references row 2.
    testsupport::execOk(conn(), "DELETE FROM morvo.teste_uso; DELETE FROM morvo.teste_cadastro WHERE codigo = 2");
    l->AtualizaValueFields("CODIGO");
    EXPECT_EQ(l->Q_Lista->fieldByName("DESCRICAO")->asString(), "Dois novo") << "a vanished key changes nothing";
}

TEST_F(EntryGrid2, ListDrivesItsEditor)
{
    auto *l = lista();
    // The script fills row 9 and saves it; the list's B_Novo opens the editor with NovoRegistro on
    // Q_Lista.
    ui::App().OnModal("TF_Editor_Teste", [](ui::Form &f) {
        auto &e = static_cast<TF_Editor_Teste &>(f);
        e.MainTable->fieldByName("CODIGO")->setAsInteger(9);
        e.MainTable->fieldByName("DESCRICAO")->setAsString("Nove");
        e.MainTable->fieldByName("VALOR")->setAsFloat(9);
        clica(e.B_Grava);
    });
    clica(l->B_Novo);
    EXPECT_EQ(linhas().toStdString(), "1:Um:10.00 2:Dois:20.00 3:Três:30.00 9:Nove:9.00");
    EXPECT_EQ(l->Q_Lista->recordCount(), 4);
    ui::App().Answer(ui::mrYes, "Deseja excluir registro?");
    // The list's current row is expected to be the new row 9, so that is the row deleted.
    clica(l->B_Exclui);
    EXPECT_EQ(linhas().toStdString(), "1:Um:10.00 2:Dois:20.00 3:Três:30.00");
    EXPECT_TRUE(erros.isEmpty()) << erros.join(';').toStdString();
}

} // namespace
