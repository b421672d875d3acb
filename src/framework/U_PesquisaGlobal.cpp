#include "framework/U_PesquisaGlobal.h"

#include "db/DataSource.h"
#include "ui/Application.h"

// --- OrdenaGridPesquisa --------------------------------------------------------------------------------

namespace pesquisa {

QString EscapaLike(const QString &texto)
{
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString OrdenaSQL(const QString &sql, const QString &coluna)
{
    QString texto = sql;
    const QString semQuebra = texto.endsWith(QLatin1Char('\n')) ? texto.chopped(1) : texto;
    const QString minusculo = texto.toLower();
    const int where = minusculo.indexOf(QLatin1String("where"));
    const int order = minusculo.indexOf(QLatin1String("order by"));
    int fimCabeca = texto.size();
    if (where >= 0) fimCabeca = where;
    if (order >= 0 && order < fimCabeca) fimCabeca = order;
    // the head without its trailing blanks, so that clicks do not pile them up
    QString novo = texto.left(fimCabeca);
    while (!novo.isEmpty() && novo.back().isSpace()) novo.chop(1);
    if (where >= 0) {
        const int inicio = where + 6;
        const int fim = order > where ? order : semQuebra.size();
        const QString condicao = semQuebra.mid(inicio, fim - inicio).trimmed();
        if (!condicao.isEmpty()) novo += QStringLiteral(" where ") + condicao;
    }
    const QString ordemAntiga = order >= 0 ? semQuebra.mid(order + 9) : QString();
    const QString direcao = texto.contains(QStringLiteral(" order by ") + coluna + QStringLiteral(" ASC /* ORDER ASC */"))
                                ? QStringLiteral(" DESC /* ORDER DESC */")
                                : QStringLiteral(" ASC /* ORDER ASC */");
    if (ordemAntiga != coluna) novo += QStringLiteral(" order by ") + coluna + direcao;
    return novo;
}

} // namespace pesquisa

void OrdenaGridPesquisa(ui::DBGrid *grid, ui::DBGridColumn *coluna)
{
    auto *q = grid ? dynamic_cast<db::Query *>(grid->DataSet()) : nullptr;
    db::Field *campo = coluna ? coluna->Field() : nullptr;
    if (!q || !campo) return;
    ui::CursorScope cursor(ui::Cursor::SQLWait);
    const QString anterior = q->sql().text();
    const db::Params guardados = q->params();
    // the column goes by its position: PostgreSQL folds unquoted names, so the reported name may not match
    const QString novo = pesquisa::OrdenaSQL(anterior, QString::number(campo->index() + 1));
    auto reabre = [&](const QString &texto) {
        q->close();
        q->setSql(texto);
        q->params().assignValues(guardados);
        q->open();
    };
    try {
        reabre(novo);
    } catch (const std::exception &) {
        ui::MessageDlg(QStringLiteral("Erro no filtro!"), ui::MsgDlgType::Error, ui::mbOK);
        try {
            reabre(anterior);
        } catch (const std::exception &) {
        }
    }
}

// --- TF_PesquisaGlobal ----------------------------------------------------------------------------------

void TPesquisaBase::CreateComponents()
{
    SetCaption(QStringLiteral("Pesquisa "));
    SetPosition(ui::Position::ScreenCenter);
    SetClientWidth(620);
    SetClientHeight(400);

    Query = new db::Query(this);
    Query->setName(QStringLiteral("Query"));
    Query->setDatabaseName(QString::fromLatin1(db::Database::DefaultName));
    DataSource1 = new db::DataSource(this);
    DataSource1->setName(QStringLiteral("DataSource1"));
    DataSource1->setDataSet(Query);

    auto *barra = new ui::Panel(this, this);
    barra->SetBounds(0, 0, 620, 40);
    barra->SetAlign(ui::Align::Top);
    auto botao = [&](ui::SpeedButton *&b, QWidget *pai, const char *nome, const char *titulo, int x) {
        b = new ui::SpeedButton(this, pai);
        b->setName(QString::fromLatin1(nome));
        b->SetCaption(QString::fromUtf8(titulo));
        b->SetBounds(x, 2, 80, 36);
    };
    botao(B_OK, barra, "B_OK", "&OK", 2);
    botao(B_Cancela, barra, "B_Cancela", "&Cancela", 84);
    botao(B_Tabela, barra, "B_Tabela", "&Tabela", 166);
    B_Tabela->SetVisible(false);

    Panel1 = new ui::Panel(this, this);
    Panel1->setName(QStringLiteral("Panel1"));
    Panel1->SetBounds(0, 40, 620, 64);
    Panel1->SetAlign(ui::Align::Top);
    Word_Search = new ui::Edit(this, Panel1);
    Word_Search->setName(QStringLiteral("Word_Search"));
    Word_Search->SetBounds(8, 8, 300, 22);
    botao(B_Pesquisa, Panel1, "B_Pesquisa", "&Pesquisar", 508);
    B_Pesquisa->SetBounds(508, 6, 100, 26);

    DBGrid1 = new ui::DBGrid(this, this);
    DBGrid1->setName(QStringLiteral("DBGrid1"));
    DBGrid1->SetAlign(ui::Align::Client);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetTitleBold(true);
    DBGrid1->SetRowSelect(true);

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->AddItem(QStringLiteral("&Pesquisar"), QKeySequence(Qt::Key_F3));
    OK1 = PopupMenu1->AddItem(QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->AddItem(QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new ui::PopupMenu(this);
    PopupMenu2->setName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->AddItem(QStringLiteral("&Localizar"), QKeySequence(Qt::Key_Return));
    SetPopupMenu(PopupMenu1);
    DBGrid1->SetPopupMenu(PopupMenu1);
    Panel1->SetPopupMenu(PopupMenu2);

    B_OK->OnClick.set([this](rt::Component *) { SetModalResult(ui::mrOk); });
    B_Cancela->OnClick.set([this](rt::Component *) { SetModalResult(ui::mrCancel); });
    B_Pesquisa->OnClick.bind(this, &TPesquisaBase::B_PesquisaClick);
    DBGrid1->OnDblClick.set([this](rt::Component *) { B_OK->Click(); });
    OK1->OnClick.set([this](rt::Component *) { B_OK->Click(); });
    Cancela1->OnClick.set([this](rt::Component *) { B_Cancela->Click(); });
    Pesquisar1->OnClick.set([this](rt::Component *) { B_Pesquisa->Click(); });
    Localizar1->OnClick.set([this](rt::Component *) {
        B_Pesquisa->Click();
        DBGrid1->SetFocus();
    });
}

rt::Value TPesquisaBase::mostraModal(int resultField, std::vector<rt::Value> *linha)
{
    rt::Value resultado = rt::Value::null();
    try {
        if (ShowModal() == ui::mrOk && Query->active()) {
            resultado = Query->field(resultField - 1)->value();
            if (linha) {
                linha->assign(size_t(Query->fieldCount()), rt::Value::null());
                for (int i = 0; i < Query->fieldCount(); ++i) (*linha)[size_t(i)] = Query->field(i)->value();
            }
        }
    } catch (...) {
        Query->close();
        throw;
    }
    Query->close();
    return resultado;
}

void TF_PesquisaGlobal::CreateComponents()
{
    TPesquisaBase::CreateComponents();
    setName(QStringLiteral("F_PesquisaGlobal"));
    auto radio = [&](ui::RadioButton *&r, const char *nome, const char *titulo, int x) {
        r = new ui::RadioButton(this, Panel1);
        r->setName(QString::fromLatin1(nome));
        r->SetCaption(QString::fromUtf8(titulo));
        r->SetBounds(x, 36, 100, 20);
    };
    radio(RadioButton1, "RadioButton1", "Conteúdo", 8);
    radio(RadioButton2, "RadioButton2", "Iniciado por", 110);
    radio(RadioButton3, "RadioButton3", "Finalizado por", 212);
    RadioButton1->SetChecked(true);
    DBGrid1->OnTitleClick.bind(this, &TF_PesquisaGlobal::DBGrid1TitleClick);
    OnShow.bind(this, &TF_PesquisaGlobal::FormShow);
}

void TF_PesquisaGlobal::abreConsulta()
{
    // the typed text is searched literally
    QString valor = pesquisa::EscapaLike(Word_Search->Text().toUpper().trimmed());
    if (RadioButton1->Checked()) valor = QLatin1Char('%') + valor + QLatin1Char('%');
    else if (RadioButton2->Checked()) valor += QLatin1Char('%');
    else if (RadioButton3->Checked()) valor = QLatin1Char('%') + valor;
    Query->close();
    if (WordSearch) Query->paramByName(QStringLiteral("WordSearch")).setAsString(valor);
    Query->open();
}

void TF_PesquisaGlobal::FormShow(rt::Component *)
{
    Pesquisar1->SetEnabled(WordSearch);
    Word_Search->Clear();
    Panel1->SetVisible(WordSearch);
    if (WordSearch) Word_Search->SetFocus();
    // an error here is shown and the dialog stays open with an empty list
    ui::App().Run([this] { abreConsulta(); }, this);
}

void TF_PesquisaGlobal::B_PesquisaClick(rt::Component *) { abreConsulta(); }

void TF_PesquisaGlobal::DBGrid1TitleClick(rt::Component *, ui::DBGridColumn *coluna) { OrdenaGridPesquisa(DBGrid1, coluna); }

rt::Value TF_PesquisaGlobal::Open()
{
    std::vector<rt::Value> linha;
    const rt::Value resultado = mostraModal(ResultField, &linha);
    if (ModalResult() == ui::mrOk && !linha.empty()) Results = std::move(linha);
    return resultado;
}

rt::Value TF_PesquisaGlobal::GetResults(int index) const
{
    if (index < 1 || index > int(Results.size())) return rt::Value::null();
    return Results[size_t(index - 1)];
}
