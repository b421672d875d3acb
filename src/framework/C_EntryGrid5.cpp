/*
 * Implements the generation-5 list base and its ordering helpers. CreateComponents builds a
 * translated toolbar and popup, plus a MainTable in cached-update mode whose AfterOpen, AfterPost
 * and AfterDelete events all call Ativa_Desativa_Botoes, so button states follow the row count and
 * the permissions read at show. Filter criteria persist between runs in Q_Criterio_Filtro2: each
 * run copies them into a fresh TF_FiltroGlobal2 and copies them back only when the user confirms.
 * Title clicks rewrite the query's SQL as a list of lines through SqlOrdenado5 and reopen it.
 */
#include "framework/C_EntryGrid5.h"

#include "framework/C_DetailGrid2.h"
#include "framework/C_EntryGrid2.h"
#include "services/U_MORVO.h"
#include "ui/Application.h"

namespace framework {

namespace {

const QString MarcaWhere = QStringLiteral("/* Clausula WHERE */");
const QString MarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// The field name is taken by value: closing the query frees its fields.
void ordenaDataSet(db::DataSet *dataSet, const QString campo, const QString &direcao, TipoTitulo tipo)
{
    // Only a db::Query with a non-empty field name is reordered; the rewrite, close and reopen
    // happen under the hourglass.
    auto *q = dynamic_cast<db::Query *>(dataSet);
    if (!q || campo.isEmpty()) return;
    ui::CursorScope ampulheta;
    q->close();
    q->sql().lines() = SqlOrdenado5(q->sql().lines(), campo, direcao, tipo);
    q->open();
}

} // namespace

void CopiaRegistrosQuery(db::DataSet &destino, db::DataSet &origem)
{
    // The destination is reopened before copying, and the source cursor is left at its end
    // afterwards.
    destino.close();
    destino.open();
    for (origem.first(); !origem.eof(); origem.next()) {
        destino.append();
        // Fields are copied by position up to the smaller field count, so both datasets are
        // expected to share column order.
        for (int i = 0; i < origem.fieldCount() && i < destino.fieldCount(); ++i)
            destino.field(i)->setValue(origem.field(i)->value());
        destino.post();
    }
}

QStringList SqlOrdenado5(const QStringList &linhas, const QString &campo, const QString &direcao, TipoTitulo tipo)
{
    // The WHERE marker is searched in the whole text, but the ORDER BY marker is searched per
    // line.
    const bool temWhere = linhas.join(QLatin1Char('\n')).contains(MarcaWhere);
    QStringList sql = linhas;
    qsizetype marca = -1;
    // Scans from the last line down and stops at index 1, so a marker on the first line is never
    // taken as the cut point.
    for (qsizetype i = sql.size() - 1; i > 0; --i)
        if (sql[i].contains(MarcaOrderBy)) {
            marca = i;
            break;
        }
    // Everything from the last ORDER BY marker line onward is dropped before the new order is
    // appended.
    if (marca > 0) sql.erase(sql.begin() + marca, sql.end());
    // For a list title the WHERE marker is appended only when the text has none. For other kinds
    // it is appended whenever no ORDER BY marker line was found. Example, list title on ["SELECT *
    // FROM t"] by field ID: the WHERE marker, the ORDER BY marker and "ORDER BY "id"" are
    // appended. A second click finds the ORDER BY marker at index 2, cuts there and appends only
    // the new order.
    if (tipo == TituloLista ? !temWhere : marca < 0) sql << MarcaWhere;
    QString ordem = QStringLiteral("ORDER BY ") + CampoOrdenacao(campo);
    // An empty direction leaves the database's default order with no suffix.
    if (!direcao.isEmpty()) ordem += QLatin1Char(' ') + direcao;
    sql << MarcaOrderBy << ordem;
    return sql;
}

void OrdenaColuna5(ui::DBGridColumn *Column, const QString &direcao, TipoTitulo tipo)
{
    db::Field *campo = Column ? Column->Field() : nullptr;
    if (campo) ordenaDataSet(campo->dataSet(), campo->fieldName(), direcao, tipo);
}

void TF_EntryGrid5::CreateComponents()
{
    ui::Form::CreateComponents();
    setName(QStringLiteral("F_EntryGrid5"));
    SetCaption(QStringLiteral("EntryGrid5"));
    SetPosition(ui::Position::ScreenCenter);
    // Unlike the generation-2 base, key preview is off here.
    SetKeyPreview(false);
    ui::Font f = GetFont();
    f.color = ui::clBlack;
    SetFont(f);

    Template_Panel1 = new ui::Panel(this, this);
    Template_Panel1->setName(QStringLiteral("Template_Panel1"));
    Template_Panel1->SetBounds(0, 0, ClientWidth(), 41);
    Template_Panel1->SetAlign(ui::Align::Top);
    Template_Panel1->SetBevelOuter(ui::BevelCut::None);
    ToolBar1 = new ui::ToolBar(this, Template_Panel1);
    ToolBar1->setName(QStringLiteral("ToolBar1"));
    ToolBar1->SetBounds(0, 5, ClientWidth(), 30);
    ToolBar1->SetAlign(ui::Align::Top);
    ToolBar1->SetButtonWidth(65);
    ToolBar1->SetButtonHeight(26);
    // Buttons are created with empty captions and hints; the translator entries below supply both,
    // in three languages.
    auto botao = [this](const char *nome) {
        return CriaBotao(this, ToolBar1, QLatin1String(nome), QString(), QString(), 65, 26, true);
    };
    Template_Separator1 = CriaSeparador(this, ToolBar1, QStringLiteral("Template_Separator1"), 5);
    B_Novo = botao("B_Novo");
    B_Altera = botao("B_Altera");
    B_Exclui = botao("B_Exclui");
    Template_Separator2 = CriaDivisor(this, ToolBar1, QStringLiteral("Template_Separator2"));
    B_Localiza = botao("B_Localiza");
    B_Pesquisa_Principal = botao("B_Pesquisa_Principal");
    B_Pesquisa_Principal->SetVisible(false);
    B_Filtro = botao("B_Filtro");
    B_Print = botao("B_Print");
    Template_Separator3 = CriaDivisor(this, ToolBar1, QStringLiteral("Template_Separator3"));
    B_Sair = botao("B_Sair");

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setName(QStringLiteral("PopupMenu1"));
    SetPopupMenu(PopupMenu1);
    auto item = [this](const char *nome, const QKeySequence &atalho, ui::SpeedButton *b) {
        // Entries without a button become "-" separators; the others forward to their button's
        // Click.
        ui::MenuItem *m = CriaItem(this, PopupMenu1, QLatin1String(nome), b ? QString() : QStringLiteral("-"), atalho);
        if (b) m->OnClick.set([b](rt::Component *) { b->Click(); });
        return m;
    };
    Novo1 = item("Novo1", QKeySequence(Qt::Key_Insert), B_Novo);
    Altera1 = item("Altera1", QKeySequence(QStringLiteral("Alt+Return")), B_Altera);
    Exclui1 = item("Exclui1", QKeySequence(QStringLiteral("Ctrl+Del")), B_Exclui);
    N1 = item("N1", {}, nullptr);
    Filtro1 = item("Filtro1", QKeySequence(QStringLiteral("Ctrl+F")), B_Filtro);
    Imprime1 = item("Imprime1", QKeySequence(QStringLiteral("Ctrl+P")), B_Print);
    N2 = item("N2", {}, nullptr);
    Sair1 = item("Sair1", QKeySequence(QStringLiteral("Alt+F4")), B_Sair);

    siLang_F_EntryGrid5 = CriaTradutor(this, QStringLiteral("siLang_F_EntryGrid5"));
    // IDS_0 is the translated prefix of the listing title used by B_PrintClick.
    siLang_F_EntryGrid5->addString(QStringLiteral("IDS_0"),
                                   {QStringLiteral("Listagem "), QStringLiteral("Listado"), QStringLiteral("Report")});
    AdicionaTraducoes(
        this, siLang_F_EntryGrid5,
        {{"B_Novo", TextoNovo, {"Cria um novo registro", "Crea un nuevo registro", "Create a new record"}},
         {"B_Altera",
          {"&Altera", "&Modifica", "&Edit"},
          {"Altera o registro corrente", "Modifica el registro actual", "Edit the current record"}},
         {"B_Exclui", TextoExclui, {"Exclui o registro corrente", "Borra el registro actual", "Delete the current record"}},
         {"B_Localiza", {"&Localiza", "&Localiza", "&Find"}, DicaLocaliza},
         {"B_Pesquisa_Principal", {"&Pesquisa", "&Busca", "&Search"}, DicaLocaliza},
         {"B_Filtro", {"&Filtro", "&Filtro", "&Filter"}, {"Filtra os dados", "Filtra los datos", "Filter the data"}},
         {"B_Print",
          TextoImprime,
          {"Imprime relatório de conferência", "Imprime informe de conferencia", "Print a checking report"}},
         {"B_Sair", TextoSair, DicaFecharJanela},
         {"Novo1", TextoNovo},
         {"Altera1", {"&Altera", "&Modifica", "&Edit"}},
         {"Exclui1", TextoExclui},
         {"Filtro1", {"&Filtro", "&Filtro", "&Filter"}},
         {"Imprime1", TextoImprime},
         {"Sair1", TextoSair}});

    MainTable = new db::Query(this);
    MainTable->setName(QStringLiteral("MainTable"));
    MainTable->setDatabaseName(QStringLiteral("Data_Base"));
    UPD_MainTable = new db::UpdateSQL(this);
    UPD_MainTable->setName(QStringLiteral("UPD_MainTable"));
    // Cached updates route writes through UPD_MainTable; the three After events keep the buttons
    // in step with inserts and deletes.
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateObject(UPD_MainTable);
    MainTable->AfterOpen.bind(this, &TF_EntryGrid5::MainTableAfterOpen);
    MainTable->AfterPost.bind(this, &TF_EntryGrid5::MainTableAfterPost);
    MainTable->AfterDelete.bind(this, &TF_EntryGrid5::MainTableAfterDelete);
    DS_MainTable = new db::DataSource(this);
    DS_MainTable->setName(QStringLiteral("DS_MainTable"));
    DS_MainTable->setDataSet(MainTable);
    Q_Criterio_Filtro2 = TF_FiltroGlobal2::CriaTabelaCriterio(this, QStringLiteral("Q_Criterio_Filtro2"));
    Upd_Criterio = new db::UpdateSQL(this);
    Upd_Criterio->setName(QStringLiteral("Upd_Criterio"));

    B_Altera->OnClick.bind(this, &TF_EntryGrid5::B_AlteraClick);
    B_Exclui->OnClick.bind(this, &TF_EntryGrid5::B_ExcluiClick);
    B_Localiza->OnClick.bind(this, &TF_EntryGrid5::B_LocalizaClick);
    B_Filtro->OnClick.bind(this, &TF_EntryGrid5::B_FiltroClick);
    B_Print->OnClick.bind(this, &TF_EntryGrid5::B_PrintClick);
    B_Sair->OnClick.bind(this, &TF_EntryGrid5::B_SairClick);
    OnClose.bind(this, &TF_EntryGrid5::FormClose);
    OnCreate.bind(this, &TF_EntryGrid5::FormCreate);
    OnDestroy.bind(this, &TF_EntryGrid5::FormDestroy);
    OnKeyPress.bind(this, &TF_EntryGrid5::FormKeyPress);
    OnShow.bind(this, &TF_EntryGrid5::FormShow);
}

void TF_EntryGrid5::FormCreate(rt::Component *)
{
    LogAuditoriaAtivo = true;
    LigaTradutor(this, siLang_F_EntryGrid5);
}

void TF_EntryGrid5::FormShow(rt::Component *)
{
    // The saved criteria table is opened only once per showing and closed again in FormClose.
    if (!Q_Criterio_Filtro2->active()) Q_Criterio_Filtro2->open();
    ui::App().ProcessMessages();
    const Permissoes p = LePermissoes();
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
    // Permissions are read before the open because the open's AfterOpen handler already uses them
    // to set the buttons.
    MainTable->open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(rt::Component *, ui::CloseAction &)
{
    Q_Criterio_Filtro2->close();
}

void TF_EntryGrid5::FormDestroy(rt::Component *)
{
    MainTable->close();
}

void TF_EntryGrid5::FormKeyPress(rt::Component *, QChar &key)
{
    TrataEnter(*this, key, EnterSingleForm);
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->SetEnabled(!NO_Insert);
    // Edit, print and delete need an open table with at least one row, and delete also needs
    // permission. Hidden buttons keep their state, and the menu items mirror the buttons
    // afterwards.
    const bool temLinhas = MainTable->active() && !MainTable->isEmpty();
    if (B_Altera->Visible()) B_Altera->SetEnabled(temLinhas);
    if (B_Print->Visible()) B_Print->SetEnabled(temLinhas);
    if (B_Exclui->Visible()) B_Exclui->SetEnabled(temLinhas && !NO_Delete);
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    Imprime1->SetEnabled(B_Print->Enabled());
}

void TF_EntryGrid5::MainTableAfterOpen(db::DataSet &)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost(db::DataSet &)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete(db::DataSet &)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::B_FiltroClick(rt::Component *)
{
    // The local guard frees the filter form when the handler exits, also when Filtro throws.
    F_FiltroGlobal2 = ui::Form::Create<TF_FiltroGlobal2>(this);
    struct Libera {
        rt::ComponentRef<TF_FiltroGlobal2> &f;
        ~Libera()
        {
            if (f) f->Free();
        }
    } libera{F_FiltroGlobal2};
    // The saved criteria are copied into the dialog before it runs; they are saved back only when
    // the user confirms.
    CopiaRegistrosQuery(*F_FiltroGlobal2->Q_Criterio, *Q_Criterio_Filtro2);
    F_FiltroGlobal2->Filtro(*MainTable);
    if (F_FiltroGlobal2->OK) CopiaRegistrosQuery(*Q_Criterio_Filtro2, *F_FiltroGlobal2->Q_Criterio);
}

void TF_EntryGrid5::B_LocalizaClick(rt::Component *)
{
    SetActiveControl(nullptr);
}

void TF_EntryGrid5::B_PrintClick(rt::Component *)
{
    ImprimeListagem(*this, Grid, cxGridTV, cxGridBandTV, siLang_F_EntryGrid5->getText(QStringLiteral("IDS_0")) + Caption());
}

void TF_EntryGrid5::B_SairClick(rt::Component *)
{
    Close();
}

void TF_EntryGrid5::CliqueTitulo(ui::DBGridColumn *Column)
{
    // A plain list title click orders without a direction, so repeated clicks do not toggle.
    OrdenaColuna5(Column, QString(), TituloLista);
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::GridView *pGrid, ui::GridColumn *)
{
    if (!pGrid) return;
    // The column clicked is ignored; the grid's focused column and a view found under the grid's
    // name supply the field and the dataset.
    ui::GridColumn *coluna = pGrid->FocusedColumn();
    auto *visao = find<ui::GridView>(pGrid->name());
    if (!coluna || !visao) return;
    // The direction flips relative to the column's current sort: an ascending column is reordered
    // DESC, and any other state ASC.
    const QString direcao = coluna->GetSortOrder() == ui::SortOrder::Ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    ordenaDataSet(visao->DataSet(), coluna->FieldName(), direcao, TituloLista);
}

} // namespace framework
