#include "framework/U_PesquisaGlobal5Report.h"

#include "ui/Application.h"


void TF_PesquisaGlobal5Report::CreateComponents()
{
    TF_PesquisaGlobal5::CreateComponents();
    setName(QStringLiteral("F_PesquisaGlobal5Report"));
    UPD_Query = new db::UpdateSQL(this);
    UPD_Query->setName(QStringLiteral("UPD_Query"));
    // the tick column is edited in memory only
    Query->setCachedUpdates(true);
    Query->setUpdateObject(UPD_Query);

    pnlAtivo = new ui::Panel(this, this);
    pnlAtivo->setName(QStringLiteral("pnlAtivo"));
    pnlAtivo->SetBounds(0, 104, 620, 28);
    pnlAtivo->SetAlign(ui::Align::Top);
    chkAtivos = new ui::CheckBox(this, pnlAtivo);
    chkAtivos->setName(QStringLiteral("chkAtivos"));
    chkAtivos->SetCaption(QStringLiteral("Ativos"));
    chkAtivos->SetBounds(8, 4, 90, 20);
    chkInativos = new ui::CheckBox(this, pnlAtivo);
    chkInativos->setName(QStringLiteral("chkInativos"));
    chkInativos->SetCaption(QStringLiteral("Inativos"));
    chkInativos->SetBounds(104, 4, 90, 20);
    m_ajustando = true;
    chkAtivos->SetChecked(true);
    m_ajustando = false;

    pnlMultiplasSelecao = new ui::Panel(this, this);
    pnlMultiplasSelecao->setName(QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->SetBounds(0, 372, 620, 28);
    pnlMultiplasSelecao->SetAlign(ui::Align::Bottom);
    auto botao = [&](ui::SpeedButton *&b, const char *nome, const char *titulo, int x) {
        b = new ui::SpeedButton(this, pnlMultiplasSelecao);
        b->setName(QString::fromLatin1(nome));
        b->SetCaption(QString::fromUtf8(titulo));
        b->SetBounds(x, 2, 120, 24);
    };
    botao(b_SelecionarTodos, "b_SelecionarTodos", "Selecionar Todos", 4);
    botao(b_DesmarcarTodos, "b_DesmarcarTodos", "Desmarcar Todos", 128);
    botao(b_InverterSelecao, "b_InverterSelecao", "Inverter Seleção", 252);

    chkAtivos->OnClick.bind(this, &TF_PesquisaGlobal5Report::chkSituacaoClick);
    chkInativos->OnClick.bind(this, &TF_PesquisaGlobal5Report::chkSituacaoClick);
    b_SelecionarTodos->OnClick.bind(this, &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    b_DesmarcarTodos->OnClick.bind(this, &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    b_InverterSelecao->OnClick.bind(this, &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    // the list is a table view with a tick column in place of the plain grid
    DBGrid1->SetDataSource(nullptr);
    DBGrid1->SetVisible(false);
    cxGrid1DBTableView1 = new ui::GridView(this, this);
    cxGrid1DBTableView1->setName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->SetAlign(ui::Align::Client);
    cxGrid1DBTableView1->SetDataSource(DataSource1);
    cxGrid1DBTableView1->SetEditing(true);
    cxGrid1DBTableView1->SetPopupMenu(PopupMenu1);
    grdColunSelecionado = cxGrid1DBTableView1->CreateColumn(QStringLiteral("grdColunSelecionado"));
    grdColunSelecionado->SetKind(ui::ColumnKind::CheckBox);
    grdColunSelecionado->SetCheckValues(QStringLiteral("1"), QStringLiteral("0"));
    grdColunSelecionado->SetEditable(true);
    for (int i = 2; i <= 10; ++i) {
        ui::GridColumn *c = cxGrid1DBTableView1->CreateColumn(QStringLiteral("cxGrid1DBTableView1Column%1").arg(i));
        c->SetEditable(false);
        ColunasDados.push_back(c);
    }
    grdAtivo = cxGrid1DBTableView1->CreateColumn(QStringLiteral("grdAtivo"));
    grdAtivo->SetEditable(false);
    grdAtivo->SetVisible(false);
    cxGrid1DBTableView1->OnCellDblClick.bind(this, &TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick);
    cxGrid1DBTableView1->OnCustomDrawCell.bind(this, &TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell);
    OnShow.bind(this, &TF_PesquisaGlobal5Report::FormShowReport);
}

void TF_PesquisaGlobal5Report::CarregaSQLPesquisa()
{
    Query->close();
    Query->sql() = pesquisa::MontaSQL(parametrosPesquisa.Sql, m_colunas);
    Query->open();
}

void TF_PesquisaGlobal5Report::ajustaColunas()
{
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    const int campos = Query->fieldCount();
    // multi-select: field i to column i (SEL in the tick column); otherwise field i to column i + 1
    grdColunSelecionado->SetVisible(multi && campos > 0);
    if (multi && campos > 0) {
        grdColunSelecionado->SetFieldName(Query->field(0)->fieldName());
        grdColunSelecionado->SetCaption(QString());
    }
    const int primeiro = multi ? 1 : 0;
    for (int k = 0; k < int(ColunasDados.size()); ++k) {
        ui::GridColumn *c = ColunasDados[size_t(k)];
        const int campo = primeiro + k;
        if (campo < campos) {
            c->SetFieldName(Query->field(campo)->fieldName());
            c->SetCaption(Query->field(campo)->displayLabel());
        }
        c->SetVisible(campo < campos);
    }
    if (!parametrosPesquisa.nomeCampoAtivo.isEmpty()) grdAtivo->SetFieldName(parametrosPesquisa.nomeCampoAtivo);
}

std::unique_ptr<rt::StringList> TF_PesquisaGlobal5Report::Open()
{
    try {
        const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->SetVisible(multi);
        if (parametrosPesquisa.nomeCampoAtivo.isEmpty() && parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO")))
            parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
        pnlAtivo->SetVisible(!parametrosPesquisa.nomeCampoAtivo.isEmpty());

        m_colunas.clear();
        CarregaSQLPesquisa();
        m_colunas = Query->fieldNames();
        if (db::Field *f = Query->findField(parametrosPesquisa.nomeCampoAtivo)) parametrosPesquisa.nomeCampoAtivo = f->fieldName();

        B_Localiza->SetVisible(true);
        Panel1->SetVisible(true);
        Pesquisar1->SetEnabled(true);
        rt::StringList campos(m_colunas);
        for (int i = campos.count() - 1; i >= 0; --i)
            if (campos[i].compare(parametrosPesquisa.nomeCampoAtivo, Qt::CaseInsensitive) == 0 ||
                (multi && campos[i].compare(QLatin1String("SEL"), Qt::CaseInsensitive) == 0))
                campos.remove(i);
        ComboBox1->SetItems(campos);
        ajustaColunas();
        if (campos.count() > 3) cxGrid1DBTableView1->ApplyBestFit();
        else cxGrid1DBTableView1->FitToWidth();
        ComboBox2->SetItems(rt::StringList(Operadores()));
        ComboBox1->SetItemIndex(parametrosPesquisa.DefaultField - 1);
        ComboBox2->SetItemIndex(parametrosPesquisa.DefaultOperator - 1);
        setTag(1);

        std::unique_ptr<rt::StringList> lista;
        if (ShowModal() == ui::mrOk) lista = resultado();
        Query->close();
        LimpaParametrosPesquisa();
        return lista;
    } catch (const std::exception &e) {
        LimpaParametrosPesquisa();
        try {
            Query->close();
        } catch (...) {
        }
        // shown as every failure is; the caller gets nothing, as on cancel
        ui::App().HandleException(e, this);
        return nullptr;
    }
}

std::unique_ptr<rt::StringList> TF_PesquisaGlobal5Report::resultado()
{
    auto lista = std::make_unique<rt::StringList>();
    if (!Query->active()) return lista;
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        lista->add(Query->field(parametrosPesquisa.ResultField - 1)->asString());
        return lista;
    }
    const int campo = parametrosPesquisa.ResultField;
    if (Query->recordCount() == 1) {
        Query->first();
        lista->add(Query->field(campo)->asString());
        return lista;
    }
    Query->first();
    while (!Query->eof()) {
        if (Query->field(0)->asString() == QLatin1String("1")) lista->add(Query->field(campo)->asString());
        Query->next();
    }
    return lista;
}

void TF_PesquisaGlobal5Report::FormShowReport(rt::Component *)
{
    Word_Search->SetFocus();
    Word_Search->SelectAll();
    m_ajustando = true;
    chkInativos->SetChecked(false);
    chkAtivos->SetChecked(true);
    m_ajustando = false;
    B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::B_PesquisaClick(rt::Component *)
{
    const bool filtroAtivo = pnlAtivo->Visible();
    if (filtroAtivo && !chkAtivos->Checked() && !chkInativos->Checked()) {
        ui::MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                       ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    ui::CursorScope cursor(ui::Cursor::SQLWait);
    {
        CarregaSQLPesquisa();
        aplicaPesquisa();
        if (filtroAtivo && chkAtivos->Checked() != chkInativos->Checked()) {
            rt::StringList sql = Query->sql();
            sql.add(QStringLiteral(" AND ") + pesquisa::Citado(parametrosPesquisa.nomeCampoAtivo) +
                    (chkAtivos->Checked() ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 ")));
            Query->sql() = sql;
        }
        Query->open();
    }
    aceitaUnico();
}

void TF_PesquisaGlobal5Report::marca(const QString &valor)
{
    Query->edit();
    Query->field(0)->setAsString(valor);
    Query->post();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(ui::GridView *, int, ui::GridColumn *)
{
    if (Query->isEmpty()) return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) marca(QStringLiteral("1"));
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::chkSituacaoClick(rt::Component *)
{
    if (!m_ajustando && Visible()) B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::marcaTodos(int modo)
{
    if (!Query->active() || Query->isEmpty()) return;
    const db::Bookmark atual = Query->bookmark();
    Query->first();
    while (!Query->eof()) {
        db::Field *sel = Query->field(0);
        const QString novo = modo == 1 ? QStringLiteral("1")
                             : modo == 0 ? QStringLiteral("0")
                                         : (sel->asString() == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
        marca(novo);
        Query->next();
    }
    Query->gotoBookmark(atual);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(rt::Component *) { marcaTodos(1); }
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(rt::Component *) { marcaTodos(0); }
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(rt::Component *) { marcaTodos(-1); }

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(ui::GridView *v, int linha, ui::GridColumn *,
                                                                  ui::CellStyle &estilo)
{
    if (linha == v->FocusedRowIndex()) {
        estilo.background = ui::toQColor(CorSelecionada);
        estilo.text = ui::toQColor(ui::clWhite);
        return;
    }
    estilo.text = ui::toQColor(ui::clBlack);
    if (pnlAtivo->Visible() && grdAtivo->Field() && v->Value(linha, grdAtivo).toString() != QLatin1String("1"))
        estilo.text = ui::toQColor(ui::clRed);
}
