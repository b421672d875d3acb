/*
 * Implements the older filter dialog. CreateComponents lays out a criterion tab, where operator
 * buttons append SQL fragments for the selected field to MemoWhere, and an order tab that moves
 * fields between an available list and a chosen list. Filtro has to be called with the list's
 * query first: it keeps that query, captures its parameters and fills both field lists. B_OKClick
 * translates the memo, wraps SQL_MAINTABLE, test-opens the result on Query1 and stores
 * ResultCommand and ParametersValues only when that open succeeds.
 */
#include "framework/C_FiltroGlobal.h"

#include "core/Exception.h"
#include "core/Format.h"
#include "db/Field.h"
#include "db/Query.h"
#include "ui/Application.h"

namespace framework {

namespace {

// Prefers the framework exception's own message and falls back to what() read as UTF-8, for the
// error box of B_OKClick.
QString mensagemDe(const std::exception &e)
{
    if (auto *rte = dynamic_cast<const rt::Exception *>(&e)) return rte->message();
    return QString::fromUtf8(e.what());
}

} // namespace

// Every button built here is 24 pixels high; a tooltip is turned on only when a hint is given, so
// the E, OU and pattern buttons show none.
ui::SpeedButton *TF_FiltroGlobal::botao(QWidget *parent, const QString &name, const QString &caption,
                                        const QString &hint, int left, int top, int width)
{
    auto *b = new ui::SpeedButton(this, parent);
    b->setName(name);
    b->SetCaption(caption);
    if (!hint.isEmpty()) {
        b->SetHint(hint);
        b->SetShowHint(true);
    }
    b->SetBounds(left, top, width, 24);
    return b;
}

void TF_FiltroGlobal::CreateComponents()
{
    TFilter::CreateComponents();
    setName(QStringLiteral("F_FiltroGlobal"));
    SetCaption(QStringLiteral("Filtro"));
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::Position::ScreenCenter);
    SetClientWidth(560);
    SetClientHeight(390);

    PageControl1 = new ui::PageControl(this, this);
    PageControl1->setName(QStringLiteral("PageControl1"));
    PageControl1->SetAlign(ui::Align::Client);
    TabSheet1 = new ui::TabSheet(this, PageControl1);
    TabSheet1->setName(QStringLiteral("TabSheet1"));
    TabSheet1->SetCaption(QStringLiteral("Critério de Seleção"));
    TabSheet2 = new ui::TabSheet(this, PageControl1);
    TabSheet2->setName(QStringLiteral("TabSheet2"));
    TabSheet2->SetCaption(QStringLiteral("Classificação"));

    auto rotulo = [this](QWidget *parent, const QString &caption, int left, int top) {
        auto *l = new ui::Label(this, parent);
        l->SetCaption(caption);
        l->SetBounds(left, top, 150, 14);
        return l;
    };
    rotulo(TabSheet1, QStringLiteral("Campos disponíveis"), 8, 6);
    ListFieldWhere = new ui::ListBox(this, TabSheet1);
    ListFieldWhere->setName(QStringLiteral("ListFieldWhere"));
    ListFieldWhere->SetSorted(true);
    ListFieldWhere->SetBounds(8, 22, 180, 290);

    GroupBox1 = new ui::GroupBox(this, TabSheet1);
    GroupBox1->setName(QStringLiteral("GroupBox1"));
    GroupBox1->SetCaption(QStringLiteral("Operadores"));
    GroupBox1->SetBounds(196, 16, 340, 120);
    struct Def {
        ui::SpeedButton **b;
        const char *name, *caption, *hint;
    };
    const Def defs[] = {
        {&SpeedButton3, "SpeedButton3", "=", "Igual"},          {&SpeedButton6, "SpeedButton6", "<>", "Diferente"},
        {&SpeedButton14, "SpeedButton14", "<", "Menor"},        {&SpeedButton16, "SpeedButton16", ">", "Maior"},
        {&SpeedButton13, "SpeedButton13", "<=", "Menor ou Igual"}, {&SpeedButton15, "SpeedButton15", ">=", "Maior ou Igual"},
        {&SpeedButton9, "SpeedButton9", "E", ""},               {&SpeedButton8, "SpeedButton8", "OU", ""},
        {&SpeedButton4, "SpeedButton4", "(", "Abre Parênteses"}, {&SpeedButton5, "SpeedButton5", ")", "Fecha Parênteses"},
        {&SpeedButton7, "SpeedButton7", "Iniciado por", ""},    {&SpeedButton11, "SpeedButton11", "Contendo", ""},
        {&SpeedButton10, "SpeedButton10", "Finalizado por", ""}, {&SpeedButton12, "SpeedButton12", "Período", ""}};
    // Placement follows the index in defs: the first ten buttons form five 60-wide columns with
    // rows at top 20 and 48, the last four one row of 80-wide buttons at top 80. Index 7 (OU)
    // lands at left 8 + 2*64 = 136, top 48; index 12 (Finalizado por) at left 8 + 2*82 = 172, top
    // 80.
    int i = 0;
    for (const Def &d : defs) {
        const bool longo = i >= 10;
        const int left = longo ? 8 + (i - 10) * 82 : 8 + (i % 5) * 64;
        const int top = longo ? 80 : 20 + (i / 5) * 28;
        *d.b = botao(GroupBox1, QString::fromLatin1(d.name), QString::fromUtf8(d.caption), QString::fromUtf8(d.hint),
                     left, top, longo ? 80 : 60);
        ++i;
    }
    // Each comparison button asks its value only when clicked, through Expressao; title and
    // operator are captured by value, and an empty result appends nothing because acrescenta drops
    // it.
    auto comparacao = [this](ui::SpeedButton *b, const QString &titulo, const QString &op) {
        b->OnClick.set([this, titulo, op](rt::Component *) { acrescenta(Expressao(titulo, op)); });
    };
    comparacao(SpeedButton3, QStringLiteral("Valor igual a"), QStringLiteral("="));
    comparacao(SpeedButton6, QStringLiteral("Diferente de"), QStringLiteral("<>"));
    comparacao(SpeedButton14, QStringLiteral("Menor que"), QStringLiteral("<"));
    comparacao(SpeedButton16, QStringLiteral("Maior que"), QStringLiteral(">"));
    comparacao(SpeedButton13, QStringLiteral("Menor ou igual a"), QStringLiteral("<="));
    comparacao(SpeedButton15, QStringLiteral("Maior ou igual a"), QStringLiteral(">="));
    auto texto = [this](ui::SpeedButton *b, const QString &t) {
        b->OnClick.set([this, t](rt::Component *) { acrescenta(t); });
    };
    texto(SpeedButton9, QStringLiteral(" AND "));
    texto(SpeedButton8, QStringLiteral(" OR "));
    texto(SpeedButton4, QStringLiteral(" ( "));
    texto(SpeedButton5, QStringLiteral(" ) "));
    // The pattern buttons go through ExpressaoLike, which throws rt::Exception when no field is
    // selected instead of showing the message Expressao shows.
    SpeedButton7->OnClick.set([this](rt::Component *) { acrescenta(ExpressaoLike(1)); });
    SpeedButton11->OnClick.set([this](rt::Component *) { acrescenta(ExpressaoLike(2)); });
    SpeedButton10->OnClick.set([this](rt::Component *) { acrescenta(ExpressaoLike(3)); });
    SpeedButton12->OnClick.bind(this, &TF_FiltroGlobal::SpeedButton12Click);

    rotulo(TabSheet1, QStringLiteral("Critério"), 196, 142);
    MemoWhere = new ui::Memo(this, TabSheet1);
    MemoWhere->setName(QStringLiteral("MemoWhere"));
    MemoWhere->SetBounds(196, 158, 340, 124);
    SpeedButton1 = botao(TabSheet1, QStringLiteral("SpeedButton1"), QStringLiteral("&Limpar"), {}, 196, 288, 80);
    SpeedButton1->OnClick.bind(this, &TF_FiltroGlobal::SpeedButton1Click);
    SpeedButton2 = botao(TabSheet1, QStringLiteral("SpeedButton2"), QStringLiteral("&Restaurar"), {}, 280, 288, 80);
    SpeedButton2->OnClick.bind(this, &TF_FiltroGlobal::SpeedButton2Click);

    rotulo(TabSheet2, QStringLiteral("Campos disponíveis"), 8, 6);
    ListFieldOrder = new ui::ListBox(this, TabSheet2);
    ListFieldOrder->setName(QStringLiteral("ListFieldOrder"));
    ListFieldOrder->SetSorted(true);
    ListFieldOrder->SetBounds(8, 22, 200, 280);
    ListFieldOrder->OnDblClick.set([this](rt::Component *) { B_adiciona->Click(); });
    rotulo(TabSheet2, QStringLiteral("Classificar por"), 330, 6);
    // Left unsorted: its order is the order of the sort keys in the ORDER BY that B_OKClick
    // builds.
    ListFieldOrderSelect = new ui::ListBox(this, TabSheet2);
    ListFieldOrderSelect->setName(QStringLiteral("ListFieldOrderSelect"));
    ListFieldOrderSelect->SetBounds(330, 22, 200, 280);
    ListFieldOrderSelect->OnDblClick.set([this](rt::Component *) { B_Remove->Click(); });
    B_adiciona = botao(TabSheet2, QStringLiteral("B_adiciona"), QStringLiteral("&Adiciona >>"), {}, 216, 80, 106);
    B_adiciona->OnClick.bind(this, &TF_FiltroGlobal::B_adicionaClick);
    B_Remove = botao(TabSheet2, QStringLiteral("B_Remove"), QStringLiteral("<< &Remove"), {}, 216, 112, 106);
    B_Remove->OnClick.bind(this, &TF_FiltroGlobal::B_RemoveClick);
    ckDesc = new ui::CheckBox(this, TabSheet2);
    ckDesc->setName(QStringLiteral("ckDesc"));
    ckDesc->SetCaption(QStringLiteral("Decrescente"));
    ckDesc->SetBounds(216, 150, 106, 20);

    Query1 = new db::Query(this);
    Query1->setName(QStringLiteral("Query1"));
    Query1->setDatabaseName(QStringLiteral("Data_Base"));
}

QString TF_FiltroGlobal::Filtro(db::Query &MainTable, bool Oculto)
{
    // Kept for FormataValor and B_OKClick; B_OKClick dereferences it, so Filtro has to run before
    // OK is clicked.
    m_tabela = &MainTable;
    // m_parametrosLista is the base B_OKClick adds to; ParametersValues gets it at once too, so a
    // cancelled run hands the caller the list's own parameters.
    m_parametrosLista = filtro::CapturaParametros(MainTable);
    ParametersValues = m_parametrosLista;
    ParametersCount = int(ParametersValues.size());

    const QStringList campos = MainTable.fieldNames();
    ListFieldWhere->SetItems(campos);
    // The chosen order list is not reset between calls, so a field already in it, plain or with
    // the desc suffix, is kept out of the available list: a chosen NOME desc keeps NOME from being
    // offered again.
    const QStringList escolhidos = ListFieldOrderSelect->Items().lines();
    QStringList livres;
    for (const QString &c : campos)
        if (!escolhidos.contains(c) && !escolhidos.contains(c + QStringLiteral(" desc"))) livres << c;
    ListFieldOrder->SetItems(livres);
    // The memo text at the start of this call is what Restaurar puts back.
    m_strWhere = MemoWhere->Text();

    // Hidden, the OK step runs at once on the current memo and order list; a failed test leaves
    // through the rt::Abort thrown by B_OKClick, so nothing is returned.
    if (Oculto) {
        B_OKClick(this);
        return ResultCommand;
    }
    if (ShowModal() == ui::mrOk) return ResultCommand;
    return MainTable.sql().text();
}

void TF_FiltroGlobal::B_OKClick(rt::Component *)
{
    QString resultado;
    std::vector<TParametroFiltro> parametros = m_parametrosLista;
    try {
        QStringList emUso;
        for (const TParametroFiltro &p : m_parametrosLista) emUso << p.nome;
        TNomesParametros nomes(emUso);
        const TCondicaoFiltro criterio = filtro::TraduzCriterio(MemoWhere->Text(), *m_tabela, nomes);
        parametros.insert(parametros.end(), criterio.parametros.begin(), criterio.parametros.end());

        const QString memo = criterio.sql.trimmed();
        const QString extra = CONDICAO_EXTRA.trimmed();
        QString condicao;
        // Each part is parenthesized so an OR inside one cannot pair with the other: a translated
        // memo A OR B with extra C gives (A OR B) AND (C); with only one present it stands alone
        // in parentheses, with neither condicao stays empty.
        if (!memo.isEmpty() && !extra.isEmpty())
            condicao = QStringLiteral("(") + memo + QStringLiteral(") AND (") + extra + QStringLiteral(")");
        else if (!memo.isEmpty())
            condicao = QStringLiteral("(") + memo + QStringLiteral(")");
        else if (!extra.isEmpty())
            condicao = QStringLiteral("(") + extra + QStringLiteral(")");

        QString ordem;
        // The ORDER BY part exists only when fields were chosen, and the marker comment is written
        // ahead of it.
        if (ListFieldOrderSelect->Count() > 0)
            ordem = QStringLiteral("/* Clausula ORDER BY */") + QStringLiteral(" order by ") +
                    filtro::ListaOrdem(ListFieldOrderSelect->Items().lines(), *m_tabela);

        // The list's SQL becomes the derived table X, so the criterion and the order refer to its
        // output columns and do not mix with its own WHERE or ORDER BY.
        const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
        // The test text is the result with 1 = 0 added, so opening it checks SQL, names and
        // parameters against the database without fetching rows; with no condition it ends in X
        // where 1 = 0.
        const QString teste = base +
                              (condicao.isEmpty() ? QStringLiteral(" where 1 = 0")
                                                  : QStringLiteral(" where ") + condicao + QStringLiteral(" and 1 = 0")) +
                              ordem;
        resultado = base + (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao) + ordem;

        Query1->close();
        // The text is set before the pruning, so the lookup sees the test text's parameters; the
        // pruned list is also what gets stored, handing back only names present in the accepted
        // SQL.
        Query1->setSql(teste);
        // values of a previous filter's parameters are not part of the new text
        std::erase_if(parametros, [this](const TParametroFiltro &p) { return !Query1->params().findParam(p.nome); });
        filtro::AplicaParametros(*Query1, parametros);
        Query1->open();
        Query1->close();
    } catch (const rt::Abort &) {
        throw;
    } catch (const std::exception &e) {
        // Any other failure closes Query1, shows the reason and aborts, so no modal result is set
        // and ResultCommand and ParametersValues keep their earlier values.
        Query1->close();
        ui::MessageDlg(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") +
                           mensagemDe(e),
                       ui::MsgDlgType::Error, ui::mbOK);
        throw rt::Abort();
    }
    ResultCommand = resultado;
    ParametersValues = parametros;
    ParametersCount = int(parametros.size());
    SetModalResult(ui::mrOk);
}

void TF_FiltroGlobal::B_CancelaClick(rt::Component *) { SetModalResult(ui::mrCancel); }

QString TF_FiltroGlobal::campoSelecionado() const
{
    const int i = ListFieldWhere->ItemIndex();
    return i < 0 ? QString() : ListFieldWhere->Items()[i];
}

void TF_FiltroGlobal::acrescenta(const QString &texto)
{
    // Each builder starts its fragment with a space, so none is added here; empty text, from a
    // cancelled or refused input, leaves the memo untouched.
    if (texto.isEmpty()) return;
    MemoWhere->SetText(MemoWhere->Text() + texto);
}

QString TF_FiltroGlobal::FormataValor(const QString &valor)
{
    const db::Field *f = m_tabela ? m_tabela->findField(campoSelecionado()) : nullptr;
    if (!f) return valor;
    // Text fields are quoted through filtro::Aspas and dates parsed and rewritten as a TO_DATE
    // call; any other kind, numbers included, goes in as typed, as does any value when no list
    // query or field of that name exists.
    if (db::isStringType(f->dataType())) return filtro::Aspas(valor);
    if (f->dataType() == db::FieldType::DateTime) {
        rt::DateTime data;
        if (!filtro::LeData(valor, data)) {
            ui::MessageDlg(QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"), ui::MsgDlgType::Error, ui::mbOK);
            throw rt::Abort();
        }
        return QStringLiteral("TO_DATE('") + rt::formatDateTime(QStringLiteral("dd/mm/yyyy"), data) +
               QStringLiteral("', 'DD-MM-YYYY')");
    }
    return valor;
}

QString TF_FiltroGlobal::Expressao(const QString &titulo, const QString &operador)
{
    // The value is asked before the field check, so with no field selected the user types a value
    // and then gets the message.
    const QString valor = ui::InputBox(titulo, QString(), QString());
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Selecione um campo disponível!"), ui::MsgDlgType::Error, ui::mbOK);
        return {};
    }
    if (valor.isEmpty()) return {};
    // For example a numeric field IDADE, operator >= and value 30 give "IDADE" >= 30 after a
    // leading space.
    return QStringLiteral(" \"") + campo + QStringLiteral("\" ") + operador.trimmed() + QLatin1Char(' ') +
           FormataValor(valor);
}

// Any option other than 1 or 2 is treated as ends with; the field's type is not checked, so
// numeric and date fields get a pattern too.
QString TF_FiltroGlobal::ExpressaoLike(int opcao)
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) throw rt::Exception(QStringLiteral("Nenhum campo foi selecionado !"));
    const QString titulo = opcao == 1 ? QStringLiteral("Iniciado por")
                           : opcao == 2 ? QStringLiteral("Contendo")
                                        : QStringLiteral("Finalizado por");
    const QString valor = ui::InputBox(titulo, QString(), QString());
    if (valor.isEmpty()) return {};
    // what was typed is matched as it stands: its own % and _ are not wildcards
    const QString v = filtro::EscapaLike(valor.trimmed());
    // With the typed text ab, option 1 gives ab%, option 2 %ab% and option 3 %ab.
    const QString padrao = opcao == 1 ? v + QLatin1Char('%') : opcao == 2 ? QLatin1Char('%') + v + QLatin1Char('%')
                                                                          : QLatin1Char('%') + v;
    return QStringLiteral(" \"") + campo + QStringLiteral("\" like ") + filtro::Aspas(padrao);
}

void TF_FiltroGlobal::SpeedButton12Click(rt::Component *)
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Selecione um campo disponível!"), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    // Both values are asked before anything is appended; an invalid date in either aborts through
    // FormataValor and leaves the memo as it was.
    const QString inicial = FormataValor(ui::InputBox(QStringLiteral("Valor Inicial"), QString(), QString()));
    const QString final_ = FormataValor(ui::InputBox(QStringLiteral("Valor Final"), QString(), QString()));
    acrescenta(QStringLiteral(" \"") + campo + QStringLiteral("\" BETWEEN ") + inicial + QStringLiteral(" AND ") + final_);
}

void TF_FiltroGlobal::SpeedButton1Click(rt::Component *) { MemoWhere->Clear(); }
void TF_FiltroGlobal::SpeedButton2Click(rt::Component *) { MemoWhere->SetText(m_strWhere); }

void TF_FiltroGlobal::B_adicionaClick(rt::Component *)
{
    const int i = ListFieldOrder->ItemIndex();
    if (i < 0) return;
    const QString campo = ListFieldOrder->Items()[i];
    // The suffix follows the Decrescente box at the moment of adding: NOME with the box ticked
    // becomes NOME desc, the form Filtro and B_RemoveClick recognize.
    ListFieldOrderSelect->AddItem(ckDesc->Checked() ? campo + QStringLiteral(" desc") : campo);
    ListFieldOrder->DeleteItem(i);
}

void TF_FiltroGlobal::B_RemoveClick(rt::Component *)
{
    const int i = ListFieldOrderSelect->ItemIndex();
    if (i < 0) return;
    QString item = ListFieldOrderSelect->Items()[i];
    // The five-character suffix is cut so the plain field name returns to the sorted available
    // list.
    if (item.endsWith(QLatin1String(" desc"))) item.chop(5);
    ListFieldOrder->AddItem(item);
    ListFieldOrderSelect->DeleteItem(i);
}

} // namespace framework
