/*
 * Implements the generation-2 list base and the free routines that list forms share: ordering by a
 * column title, which rewrites a query's SQL around the ORDER BY marker comment, filtering through
 * a replaceable dialog factory, and listing printing through a replaceable printer. Both
 * replaceable entry points live in function-local statics, so whatever DefineDialogoFiltro or
 * DefineImpressaoListagem installs serves every list until it is replaced. FormShow fixes
 * MainTableFiltro and captures SQL_INICIAL_Filtro before MainTable opens. Filtra and the title
 * clicks then rewrite that query's text, and the last criterion, order and extra condition stay on
 * the form for the next dialog run.
 */
#include "framework/C_EntryGrid2.h"

#include "core/Exception.h"
#include "framework/C_DetailGrid2.h"
#include "framework/C_FiltroGlobal.h"
#include "framework/U_Listagem.h"
#include "services/U_MORVO.h"
#include "ui/Application.h"

namespace framework {

namespace {

// The marker comments below travel inside the SQL text itself. Later clicks find them again to
// know where the old ORDER BY starts and which direction it had.
const QString MarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");
const QString Ascendente = QStringLiteral(" ASC /* ORDER ASC */");
const QString Descendente = QStringLiteral(" DESC /* ORDER DESC */");

// The list's filter dialog: TF_FiltroGlobal, created for one run and freed afterwards.
class FiltroGlobal : public DialogoFiltro {
  public:
    // Frees the filter form if Filtro created it and it still exists, so each dialog object owns
    // at most one form for its lifetime.
    ~FiltroGlobal() override
    {
        if (m_form) m_form->Free();
    }
    // Creates a fresh filter form on every call, loads it with the list's initial SQL, criterion,
    // extra condition and order list, and runs it. It then reads the criterion and order back so
    // the list can keep them. The form receives the inverse of mostra.
    QString Filtro(db::Query &query, bool mostra) override
    {
        m_form = ui::Form::Create<TF_FiltroGlobal>(&ui::App());
        m_form->SQL_MAINTABLE = SQL_MAINTABLE;
        m_form->MemoWhere->SetText(Criterio);
        m_form->CONDICAO_EXTRA = CONDICAO_EXTRA;
        rt::StringList ordem;
        ordem.setCommaText(OrdemCommaText);
        m_form->ListFieldOrderSelect->SetItems(ordem);
        const QString sql = m_form->Filtro(query, !mostra);
        Criterio = m_form->MemoWhere->Text();
        OrdemCommaText = m_form->ListFieldOrderSelect->Items().commaText();
        // Turns each captured parameter value into a db::Param. This lets Filtra type and fill the
        // same-named parameters on the reopened query.
        for (const TParametroFiltro &p : m_form->ParametersValues) {
            db::Param param(p.nome, p.tipo);
            param.setValue(p.valor);
            m_params.push_back(param);
        }
        return sql;
    }
    std::vector<db::Param> Parametros() const override { return m_params; }

  private:
    rt::ComponentRef<TF_FiltroGlobal> m_form;
    std::vector<db::Param> m_params;
};

// The default factory; DefineDialogoFiltro falls back to it when it is handed an empty function.
FabricaDialogoFiltro filtroPadrao()
{
    return [] { return std::make_unique<FiltroGlobal>(); };
}

FabricaDialogoFiltro &fabricaFiltro()
{
    // Built once on first use; assigning through the returned reference replaces the factory for
    // all later filter runs.
    static FabricaDialogoFiltro f = filtroPadrao();
    return f;
}

// The listing of a list's grid through the listing reports, previewed and freed.
void listagemPadrao(ui::Form &lista, rt::Component *grade, int tipo, const QString &titulo)
{
    std::unique_ptr<TF_Relatorio_Default> relatorio;
    // Kind 0 with a non-generation-2 form uses TF_Listagem5 on the data grid, kind 0 with a
    // TF_EntryGrid2 uses TF_Listagem, and the other kinds use TF_Listagem5 on the grid view. The
    // unique_ptr frees the report when Preview returns.
    if (tipo == 0 && !dynamic_cast<TF_EntryGrid2 *>(&lista)) {
        auto r = std::make_unique<TF_Listagem5>(&ui::App());
        r->CriaRelatorio(dynamic_cast<ui::DBGrid *>(grade));
        relatorio = std::move(r);
    } else if (tipo == 0) {
        auto r = std::make_unique<TF_Listagem>(&ui::App());
        r->CriaRelatorio(dynamic_cast<ui::DBGrid *>(grade));
        relatorio = std::move(r);
    } else {
        auto r = std::make_unique<TF_Listagem5>(&ui::App());
        r->CriaRelatorio(dynamic_cast<ui::GridView *>(grade));
        relatorio = std::move(r);
    }
    relatorio->QRLabel1->caption = titulo;
    relatorio->Preview();
}

ImpressaoListagem &impressaoListagem()
{
    static ImpressaoListagem f = listagemPadrao;
    return f;
}

db::ParamType tipoDoCampo(db::FieldType t)
{
    // Maps the field's type family to a parameter type; every numeric field becomes Float, and
    // anything unmatched is Unknown.
    if (db::isNumericType(t)) return db::ParamType::Float;
    if (db::isDateTimeType(t)) return db::ParamType::DateTime;
    if (db::isStringType(t)) return db::ParamType::String;
    return db::ParamType::Unknown;
}

// Reopens a query on its new text, the hourglass shown meanwhile.
void reabre(db::Query &q, const QString &sql)
{
    // The scoped cursor keeps the hourglass up through close, text change and open, and restores
    // it even if open throws.
    ui::CursorScope ampulheta;
    q.close();
    q.sql().setText(sql);
    q.open();
}

} // namespace

void DefineDialogoFiltro(FabricaDialogoFiltro fabrica)
{
    // An empty factory restores the default dialog instead of leaving a callable that cannot be
    // called.
    fabricaFiltro() = fabrica ? std::move(fabrica) : filtroPadrao();
}

void DefineImpressaoListagem(ImpressaoListagem impressao)
{
    impressaoListagem() = impressao ? std::move(impressao) : ImpressaoListagem(listagemPadrao);
}

QString CampoOrdenacao(const QString &campo)
{
    QString nome = campo;
    // Only a name with no lower-case letters is folded, so "NOME" becomes "nome" while "Nome" is
    // kept. Embedded quotes are doubled: a"b gives "a""b".
    if (nome == nome.toUpper()) nome = nome.toLower();
    nome.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

QString SqlOrdenadoPor(const QString &sql, const QString &campo, bool comDirecao)
{
    const QString nome = CampoOrdenacao(campo);
    QString direcao;
    if (comDirecao) direcao = sql.contains(QStringLiteral("ORDER BY ") + nome + Ascendente) ? Descendente : Ascendente;
    const qsizetype marca = sql.indexOf(MarcaOrderBy);
    // Without the marker the whole text is wrapped once as "SELECT * FROM (sql) X". With the
    // marker, everything from the marker on is dropped, so repeated clicks never nest the wrapping
    // or stack ORDER BY lines.
    QString texto = marca >= 0 ? sql.left(marca) : QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X");
    // Trailing spaces and newlines are trimmed so the rebuilt text has exactly one newline before
    // the marker.
    while (texto.endsWith(QLatin1Char('\n')) || texto.endsWith(QLatin1Char(' ')))
        texto.chop(1);
    return texto + QLatin1Char('\n') + MarcaOrderBy + QStringLiteral("\nORDER BY ") + nome + direcao;
}

namespace {

void ordena(db::Field *campo, bool comDirecao)
{
    // Does nothing for a missing field or a dataset that is not a db::Query.
    if (!campo) return;
    auto *q = dynamic_cast<db::Query *>(campo->dataSet());
    if (!q) return;
    const QString nome = campo->fieldName();
    reabre(*q, SqlOrdenadoPor(q->sql().text(), nome, comDirecao));
    // Records the quoted order only when the reordered query is its owning list's filter query, so
    // the next filter dialog opens with that order.
    if (auto *lista = dynamic_cast<TF_EntryGrid2 *>(q->owner()); lista && lista->MainTableFiltro == q)
        lista->ULTIMO_ORDER_BY_Filtro = CampoOrdenacao(nome);
}

} // namespace

void OrdenaColunaGrid(rt::Component *, db::Field *campo)
{
    // The unit routine passes false, so the ORDER BY line gets no direction suffix and repeated
    // clicks do not toggle.
    ordena(campo, false);
}

void OrdenaColunaGrid(rt::Component *grade, ui::DBGridColumn *coluna)
{
    if (coluna) OrdenaColunaGrid(grade, coluna->Field());
}

void TF_EntryGrid2::OnCliqueTitulo(rt::Component *, ui::DBGridColumn *Column)
{
    if (Column) OnCliqueTitulo(Column->Field());
}

void TF_EntryGrid2::OnCliqueTitulo(db::Field *campo)
{
    // A list's own title click passes true, so the direction alternates between ASC and DESC.
    ordena(campo, true);
}

void TF_EntryGrid2::CreateComponents()
{
    ui::Form::CreateComponents();
    setName(QStringLiteral("F_EntryGrid2"));
    SetCaption(QStringLiteral("F_EntryGrid2"));
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    MontaPainelFerramentas(this, 67, 26);
    auto botao = [this](const char *nome, const char *caption, const char *hint) {
        return CriaBotao(this, ToolBar1, QLatin1String(nome), QString::fromUtf8(caption), QString::fromUtf8(hint), 67, 26);
    };
    B_Novo = botao("B_Novo", "&Novo", "Cria um novo registro");
    B_Altera = botao("B_Altera", "&Altera", "Altera o registro corrente");
    B_Exclui = botao("B_Exclui", "&Exclui", "Exclui o registro corrente");
    ToolButton5 = CriaDivisor(this, ToolBar1, QStringLiteral("ToolButton5"));
    B_Filtro = botao("B_Filtro", "&Filtro", "Filtra os dados");
    B_Print = botao("B_Print", "&Imprime", "Imprime relatório de conferência");
    // Printing starts disabled; nothing here enables it.
    B_Print->SetEnabled(false);
    ToolButton6 = CriaDivisor(this, ToolBar1, QStringLiteral("ToolButton6"));
    B_Sair = botao("B_Sair", "&Sair", "Fechar a tela");

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setName(QStringLiteral("PopupMenu1"));
    SetPopupMenu(PopupMenu1);
    auto item = [this](const char *nome, const char *caption, const QKeySequence &atalho, ui::SpeedButton *botao) {
        ui::MenuItem *m = CriaItem(this, PopupMenu1, QLatin1String(nome), QString::fromUtf8(caption), atalho);
        // Each menu item that has a button forwards its click to that button, so the menu and the
        // toolbar share one handler. A null button leaves a "-" separator with no action.
        if (botao) m->OnClick.set([botao](rt::Component *) { botao->Click(); });
        return m;
    };
    Novo1 = item("Novo1", "&Novo", QKeySequence(Qt::Key_Insert), B_Novo);
    Altera1 = item("Altera1", "&Altera", QKeySequence(QStringLiteral("Alt+Return")), B_Altera);
    Exclui1 = item("Exclui1", "&Exclui", QKeySequence(QStringLiteral("Ctrl+Del")), B_Exclui);
    N1 = item("N1", "-", {}, nullptr);
    Filtro1 = item("Filtro1", "&Filtro", QKeySequence(QStringLiteral("Ctrl+F")), B_Filtro);
    Imprime1 = item("Imprime1", "&Imprime", QKeySequence(QStringLiteral("Ctrl+P")), B_Print);
    N2 = item("N2", "-", {}, nullptr);
    Sair1 = item("Sair1", "&Sair", QKeySequence(QStringLiteral("Alt+F4")), B_Sair);
    N3 = item("N3", "-", {}, nullptr);
    Permisses1 = item("Permisses1", "Permissões", {}, nullptr);

    B_Altera->OnClick.bind(this, &TF_EntryGrid2::B_AlteraClick);
    B_Exclui->OnClick.bind(this, &TF_EntryGrid2::B_ExcluiClick);
    B_Filtro->OnClick.bind(this, &TF_EntryGrid2::B_FiltroClick);
    B_Print->OnClick.bind(this, &TF_EntryGrid2::B_PrintClick);
    B_Sair->OnClick.bind(this, &TF_EntryGrid2::B_SairClick);
    OnCreate.bind(this, &TF_EntryGrid2::FormCreate);
    OnDestroy.bind(this, &TF_EntryGrid2::FormDestroy);
    OnKeyPress.bind(this, &TF_EntryGrid2::FormKeyPress);
    OnShow.bind(this, &TF_EntryGrid2::FormShow);
}

void TF_EntryGrid2::FormCreate(rt::Component *)
{
    LogAuditoriaAtivo = true;
}

void TF_EntryGrid2::FormShow(rt::Component *)
{
    // A descendant that never set a separate filter query filters MainTable itself. The initial
    // SQL is captured before any filter rewrites the text, and every later filter starts from it.
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->sql().text();
    RegistraFormularioAtual(this);
    ui::App().ProcessMessages();
    // Permissions are read after the form is registered as current. Without update rights the edit
    // button becomes "Visualiza" and stays enabled; the menu items copy the buttons' enabled
    // state.
    const Permissoes p = LePermissoes();
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
    B_Novo->SetEnabled(!NO_Insert);
    B_Altera->SetCaption(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->SetEnabled(!NO_Delete);
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    if (MainTable) MainTable->open();
}

void TF_EntryGrid2::FormDestroy(rt::Component *)
{
    if (MainTable) MainTable->close();
    // Pairs with RegistraFormularioAtual in FormShow.
    LimpaFormularioAtual();
}

void TF_EntryGrid2::FormKeyPress(rt::Component *, QChar &key)
{
    TrataEnter(*this, key, EnterEntryGrid2);
}

void TF_EntryGrid2::B_SairClick(rt::Component *)
{
    Close();
}

void TF_EntryGrid2::B_AlteraClick(rt::Component *) {}

void TF_EntryGrid2::B_ExcluiClick(rt::Component *) {}

void TF_EntryGrid2::B_FiltroClick(rt::Component *)
{
    Filtra(true, nullptr);
}

void TF_EntryGrid2::AplicaFiltro(const QString &Condicao)
{
    // The same filter run without showing the dialog. The given condition replaces the stored
    // extra condition only if the SQL actually changes.
    Filtra(false, &Condicao);
}

void TF_EntryGrid2::Filtra(bool mostra, const QString *condicao)
{
    if (!MainTableFiltro) return;
    const QString atual = MainTableFiltro->sql().text();
    std::unique_ptr<DialogoFiltro> dialogo = fabricaFiltro()();
    dialogo->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dialogo->Criterio = ULTIMO_CRITERIO_Filtro;
    // An explicit condition takes precedence; the toolbar path passes null and reuses the last
    // one.
    dialogo->CONDICAO_EXTRA = condicao ? *condicao : ULTIMA_CONDICAO_EXTRA;
    dialogo->OrdemCommaText = ULTIMO_ORDER_BY_Filtro;
    const QString novo = dialogo->Filtro(*MainTableFiltro, mostra);
    const std::vector<db::Param> parametros = dialogo->Parametros();
    const QString criterio = dialogo->Criterio;
    const QString ordem = dialogo->OrdemCommaText;
    // The results are copied out first, so the dialog and its form are freed before the query is
    // reopened.
    dialogo.reset();
    // If the dialog returned the current text (cancel, or the same filter), differing only in
    // case, nothing is stored and the query is not reopened.
    if (novo.compare(atual, Qt::CaseInsensitive) == 0) return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    if (condicao) ULTIMA_CONDICAO_EXTRA = *condicao;
    ui::CursorScope ampulheta;
    MainTableFiltro->close();
    MainTableFiltro->sql().setText(novo);
    for (const db::Param &p : parametros) {
        // Parameters are matched by name; captured values with no same-named parameter in the new
        // text are skipped.
        if (db::Param *destino = MainTableFiltro->params().findParam(p.name())) {
            destino->setDataType(p.dataType());
            destino->setValue(p.value());
        }
    }
    MainTableFiltro->open();
}

void TF_EntryGrid2::AtualizaValueFields(const QString &pChaveUnica)
{
    // Needs an open, non-empty MainTable because the key value is read from its current row.
    if (!MainTable || !MainTable->active() || MainTable->isEmpty()) return;
    const QString chave = ValidaIdentificadorSQL(pChaveUnica);
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // the server wants an alias for a sub-select in FROM
    q.sql().setText(QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" ) X\n WHERE ") + chave +
                    QStringLiteral(" = :pChaveUnica"));
    db::Params &destino = q.params();
    for (int i = 0; i < destino.count(); ++i) {
        db::Param &p = destino[i];
        if (p.name().compare(QStringLiteral("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            db::Field *campo = MainTable->fieldByName(chave);
            p.setDataType(tipoDoCampo(campo->dataType()));
            p.setValue(campo->value());
        } else if (i < MainTable->paramCount()) {
            p.assign(MainTable->params()[i]);
        }
    }
    q.open();
    // A key that no longer matches a row leaves the held row untouched.
    if (q.isEmpty()) return;
    // the row's current values replace the held ones in place: no write, no cursor move
    std::vector<rt::Value> valores;
    // The vector starts from the current values, so fields beyond the fresh query's column count
    // keep what they had. The copy below is by position.
    for (int i = 0; i < MainTable->fieldCount(); ++i)
        valores.push_back(MainTable->field(i)->value());
    for (int i = 0; i < MainTable->fieldCount() && i < q.fieldCount(); ++i)
        valores[size_t(i)] = q.field(i)->value();
    MainTable->replaceCurrentRow(valores);
}

void ImprimeListagem(ui::Form &lista, ui::DBGrid *Grid, ui::GridView *cxGridTV, ui::BandedGridView *cxGridBandTV,
                     const QString &titulo)
{
    // Only the first grid present is listed, with kind 0, 1 or 2 telling the printer which grid it
    // got.
    if (Grid)
        impressaoListagem()(lista, Grid, 0, titulo);
    else if (cxGridTV)
        impressaoListagem()(lista, cxGridTV, 1, titulo);
    else if (cxGridBandTV)
        impressaoListagem()(lista, cxGridBandTV, 2, titulo);
}

void TF_EntryGrid2::B_PrintClick(rt::Component *)
{
    ImprimeListagem(*this, Grid, cxGridTV, cxGridBandTV, QStringLiteral("Listagem ") + Caption());
}

} // namespace framework
