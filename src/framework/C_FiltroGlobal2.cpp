/*
 * Implements the filter dialog of the generation-5 lists. Criterion rows (connector, field,
 * operator, two values) live in the memory table Q_Criterio and are shown through LinhasVisiveis
 * screen rows that scroll with m_topo: entering a control makes its row current through
 * VaiParaLinha, changing one writes the row back through GravaLinha. After OK in Filtro, MontaSql
 * rewrites the list query's SQL at the WHERE and ORDER BY markers with each typed value bound as a
 * parameter, TesteCriterio opens that text with 1 = 0 added, and only a passing test reopens the
 * list query with it.
 */
#include "framework/C_FiltroGlobal2.h"

#include "core/Exception.h"
#include "core/Format.h"
#include "db/Field.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "ui/Application.h"

namespace framework {

namespace {

const QString MarcaWhere = QStringLiteral("/* Clausula WHERE */");
const QString MarcaOrder = QStringLiteral("/* Clausula ORDER BY */");

// Scans from the last line up, so the last occurrence wins: for the lines SELECT ..., the WHERE
// marker, WHERE A = 1, the ORDER BY marker, ORDER BY A it gives 1 for the WHERE marker and 3 for
// ORDER BY.
int ultimaLinhaCom(const QStringList &linhas, const QString &marca)
{
    for (int i = int(linhas.size()) - 1; i > 0; --i)
        if (linhas[i].contains(marca)) return i;
    return -1; // a marker on the first line counts as absent
}

QString operadorSql(const QString &op)
{
    // Maps the combos' operator words to SQL; the three pattern words all give LIKE and MontaSql
    // picks the pattern by the word itself. An unknown word gives an empty string, which MontaSql
    // rejects.
    static const QHash<QString, QString> mapa{
        {QStringLiteral("ENTRE"), QStringLiteral("BETWEEN")},   {QStringLiteral("INICIADO"), QStringLiteral("LIKE")},
        {QStringLiteral("FINALIZADO"), QStringLiteral("LIKE")}, {QStringLiteral("CONTENDO"), QStringLiteral("LIKE")},
        {QStringLiteral("IGUAL"), QStringLiteral("=")},         {QStringLiteral("MAIOR"), QStringLiteral(">")},
        {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},  {QStringLiteral("MENOR"), QStringLiteral("<")},
        {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")},  {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},
        {QStringLiteral("NULO"), QStringLiteral("IS NULL")},    {QStringLiteral("DENTRO"), QStringLiteral("IN")}};
    return mapa.value(op);
}

// An item of an IN list as typed: surrounding single quotes are the user's way of writing a text.
QString itemDaLista(QString item)
{
    item = item.trimmed();
    // For example 'O''Brien' becomes O'Brien and a padded 12 becomes 12; text quoted on one side
    // only is kept as typed apart from trimming.
    if (item.size() >= 2 && item.startsWith(QLatin1Char('\'')) && item.endsWith(QLatin1Char('\'')))
        item = item.mid(1).chopped(1).replace(QLatin1String("''"), QLatin1String("'"));
    return item;
}

} // namespace

QStringList TF_FiltroGlobal2::Operadores()
{
    return {QStringLiteral("CONTENDO"),    QStringLiteral("DENTRO"), QStringLiteral("DIFERENTE"),   QStringLiteral("ENTRE"),
            QStringLiteral("FINALIZADO"),  QStringLiteral("IGUAL"),  QStringLiteral("INICIADO"),    QStringLiteral("MAIOR"),
            QStringLiteral("MAIOR IGUAL"), QStringLiteral("MENOR"),  QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")};
}

TSqlCriterio TF_FiltroGlobal2::MontaSql(const QStringList &sql, const std::vector<TLinhaCriterio> &criterios,
                                        const db::DataSet &campos, TNomesParametros &nomes)
{
    TSqlCriterio r;
    QStringList w = sql;
    const int iw = ultimaLinhaCom(w, MarcaWhere);
    const int io = ultimaLinhaCom(w, MarcaOrder);
    if (io >= 0) {
        r.cauda = w.mid(io);
        w = w.mid(0, io);
    }
    // A WHERE marker lying below the ORDER BY marker is past the cut and ignored; what stood
    // between the two markers is replaced by the criteria, or just removed when there are none.
    if (iw >= 0 && iw < w.size()) w = w.mid(0, iw);

    for (size_t i = 0; i < criterios.size(); ++i) {
        const TLinhaCriterio &c = criterios[i];
        QString conector;
        // The first row's connector is never read; later rows need E or OU, and anything else
        // throws rt::Exception, which Filtro turns into its generic error message.
        if (i > 0) {
            if (c.conector == QLatin1String("E"))
                conector = QStringLiteral("AND");
            else if (c.conector == QLatin1String("OU"))
                conector = QStringLiteral("OR");
            else
                throw rt::Exception(QStringLiteral("Conector inválido: %1").arg(c.conector));
        }
        const db::Field *f = campos.findField(c.campo.trimmed());
        if (!f) throw rt::Exception(QStringLiteral("Campo desconhecido: %1").arg(c.campo.trimmed()));
        const QString op = operadorSql(c.operador);
        if (op.isEmpty()) throw rt::Exception(QStringLiteral("Operador inválido: %1").arg(c.operador));

        const bool texto = db::isStringType(f->dataType());
        // Each bound value takes the next name from nomes and is recorded with its type; only its
        // :name placeholder goes into the SQL text.
        auto liga = [&](const rt::Value &v, db::ParamType tipo) {
            const QString nome = nomes.proximo();
            r.parametros.push_back({nome, v, tipo});
            return QLatin1Char(':') + nome;
        };
        // a typed value bound by the field's kind
        auto valor = [&](const QString &t) {
            if (texto) return liga(t, db::ParamType::String);
            // An unreadable date shows its own message and throws rt::Abort, which Filtro lets
            // through, so the list query stays as it was and no generic message follows.
            if (f->dataType() == db::FieldType::DateTime) {
                rt::DateTime d;
                if (!filtro::LeData(t, d)) {
                    ui::MessageDlg(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"), ui::MsgDlgType::Error,
                                   ui::mbOK);
                    throw rt::Abort();
                }
                return liga(d, db::ParamType::DateTime);
            }
            double n = 0;
            if (rt::tryStrToFloat(t, n)) return liga(n, db::ParamType::Float);
            return liga(t, db::ParamType::Unknown); // the server judges it
        };

        QString id = filtro::Identificador(*f);
        QString v;
        const QString v1 = c.valor1.trimmed();
        if (c.operador == QLatin1String("DENTRO")) {
            QStringList itens;
            // The raw value is split on commas and each item bound on its own, empty items
            // skipped: on a text field, 'A', 'B',,3 gives three placeholders in parentheses bound
            // to A, B and 3.
            for (const QString &item : c.valor1.split(QLatin1Char(','))) {
                const QString t = itemDaLista(item);
                if (!t.isEmpty()) itens << valor(t);
            }
            v = QLatin1Char('(') + itens.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else if (c.operador == QLatin1String("NULO")) {
            v.clear();
        } else if (op == QLatin1String("LIKE")) {
            // what was typed is matched as it stands: its own % and _ are not wildcards
            const QString e = filtro::EscapaLike(v1);
            const QString padrao = c.operador == QLatin1String("INICIADO")     ? e + QLatin1Char('%')
                                   : c.operador == QLatin1String("FINALIZADO") ? QLatin1Char('%') + e
                                                                               : QLatin1Char('%') + e + QLatin1Char('%');
            if (f->dataType() == db::FieldType::DateTime) valor(padrao); // not a date: the date message
            // Non-text fields are cast to VARCHAR so the pattern can be compared with them; the
            // pattern is always bound as a string, and the ESCAPE clause names backslash as the
            // escape character.
            if (!texto) id = QStringLiteral("CAST(%1 AS VARCHAR)").arg(id);
            v = liga(padrao, db::ParamType::String) + QStringLiteral(" ESCAPE '\\'");
        } else {
            v = valor(v1);
            if (c.operador == QLatin1String("ENTRE")) v += QStringLiteral(" AND ") + valor(c.valor2.trimmed());
        }
        // The marker and a bare WHERE line come before the first criterion only, so every later
        // line starts with its connector: rows E NOME IGUAL and OU IDADE MAIOR add the marker,
        // WHERE, then two spaces, NOME's identifier, = and a placeholder, then OR, two spaces,
        // IDADE's identifier, > and a placeholder.
        if (i == 0) w << MarcaWhere << QStringLiteral("WHERE ");
        w << conector + QStringLiteral("  ") + id + QLatin1Char(' ') + op + QLatin1Char(' ') + v;
    }
    r.linhas = w;
    return r;
}

void TF_FiltroGlobal2::CreateComponents()
{
    TFilter::CreateComponents();
    setName(QStringLiteral("F_FiltroGlobal2"));
    SetCaption(QStringLiteral("Filtro"));
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientWidth(640);
    // Each screen row is 29 pixels high, matching the r * 29 + 3 tops below, added to the toolbar,
    // the 40-pixel header and an 8-pixel margin.
    SetClientHeight(Panel_ToolBar->Height() + 40 + LinhasVisiveis * 29 + 8);
    // These handlers only set the modal result; the criterion is built and tested by Filtro after
    // ShowModal returns, so a bad criterion closes the dialog first and is reported afterwards.
    B_OK->OnClick.bind(this, &TF_FiltroGlobal2::B_OK1Click);
    B_Cancela->OnClick.bind(this, &TF_FiltroGlobal2::B_Cancela1Click);

    auto botao = [this](QWidget *parent, const QString &name, const QString &caption, int left, int top, int w, int h) {
        auto *b = new ui::SpeedButton(this, parent);
        b->setName(name);
        b->SetCaption(caption);
        b->SetBounds(left, top, w, h);
        return b;
    };
    auto *cab = new ui::Panel(this, this);
    cab->setName(QStringLiteral("P_Cabecalho"));
    cab->SetAlign(ui::Align::Top);
    cab->SetHeight(40);
    cab->SetBevelOuter(ui::BevelCut::None);
    auto rotulo = [this, cab](const QString &caption, int left, int top) {
        auto *l = new ui::Label(this, cab);
        l->SetCaption(caption);
        l->SetBounds(left, top, 120, 14);
    };
    rotulo(QStringLiteral("Critério de Seleção"), 8, 2);
    rotulo(QStringLiteral("Campo"), 62, 22);
    rotulo(QStringLiteral("Operador"), 232, 22);
    rotulo(QStringLiteral("Valor"), 352, 22);
    DBNavigator1 = new ui::Panel(this, cab);
    DBNavigator1->setName(QStringLiteral("DBNavigator1"));
    DBNavigator1->SetBounds(570, 4, 60, 24);
    NavInsere = botao(DBNavigator1, QStringLiteral("NavInsere"), QStringLiteral("+"), 0, 0, 30, 24);
    NavInsere->SetHint(QStringLiteral("Inserir"));
    NavInsere->OnClick.set([this](rt::Component *) { Insere(); });
    NavExclui = botao(DBNavigator1, QStringLiteral("NavExclui"), QStringLiteral("-"), 30, 0, 30, 24);
    NavExclui->SetHint(QStringLiteral("Excluir"));
    NavExclui->OnClick.set([this](rt::Component *) { Exclui(); });

    DBCtrlGrid1 = new ui::Panel(this, this);
    DBCtrlGrid1->setName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->SetAlign(ui::Align::Client);
    DBCtrlGrid1->SetBevelOuter(ui::BevelCut::Lowered);
    // Control names carry the screen row, so the third row's field combo is DBComboBox1_2; each
    // handler captures r by value, entering makes row m_topo + r current and a change writes
    // screen row r back.
    for (int r = 0; r < LinhasVisiveis; ++r) {
        Linha &l = m_linhas[size_t(r)];
        const int top = r * 29 + 3;
        auto combo = [&](const QString &name, int left, int width, const QStringList &itens, bool sorted) {
            auto *c = new ui::ComboBox(this, DBCtrlGrid1);
            c->setName(QStringLiteral("%1_%2").arg(name).arg(r));
            c->SetStyle(ui::ComboStyle::DropDownList);
            c->SetSorted(sorted);
            c->SetItems(itens);
            c->SetBounds(left, top, width, 22);
            c->OnEnter.set([this, r](rt::Component *) { VaiParaLinha(m_topo + r); });
            c->OnChange.set([this, r](rt::Component *) { GravaLinha(r); });
            return c;
        };
        auto edit = [&](const QString &name, int left) {
            auto *e = new ui::Edit(this, DBCtrlGrid1);
            e->setName(QStringLiteral("%1_%2").arg(name).arg(r));
            e->SetBounds(left, top, 136, 22);
            e->SetMaxLength(40);
            e->OnEnter.set([this, r](rt::Component *) { VaiParaLinha(m_topo + r); });
            e->OnChange.set([this, r](rt::Component *) { GravaLinha(r); });
            return e;
        };
        l.conector = combo(QStringLiteral("DBComboBox3"), 4, 50, {QStringLiteral("E"), QStringLiteral("OU")}, false);
        l.campo = combo(QStringLiteral("DBComboBox1"), 58, 170, {}, false);
        l.operador = combo(QStringLiteral("DBComboBox2"), 232, 114, Operadores(), true);
        // Set again with a handler that writes the row first, so the operator is in the table when
        // the value edits cleared by DBComboBox2Change write the row once more.
        l.operador->OnChange.set([this, r](rt::Component *s) {
            GravaLinha(r);
            DBComboBox2Change(s);
        });
        l.valor1 = edit(QStringLiteral("DBEdit1"), 350);
        l.valor1->OnClick.bind(this, &TF_FiltroGlobal2::DBEdit1Click);
        l.valor2 = edit(QStringLiteral("DBEdit2"), 490);
        l.valor2->OnClick.bind(this, &TF_FiltroGlobal2::DBEdit2Click);
        l.valor2->OnDblClick.bind(this, &TF_FiltroGlobal2::DBEdit2Click);
        l.valor2->OnEnter.set([this, r](rt::Component *s) {
            VaiParaLinha(m_topo + r);
            DBEdit2Click(s);
        });
    }

    // Opened once here, so criterion rows stay in the table from one Filtro call to the next while
    // the dialog exists; VaiParaLinha(0) on the still empty table hides every screen row.
    Q_Criterio = CriaTabelaCriterio(this, QStringLiteral("Q_Criterio"));
    Q_Criterio->AfterInsert.bind(this, &TF_FiltroGlobal2::Q_CriterioAfterInsert);
    Q_Criterio->open();

    QryTeste = new db::Query(this);
    QryTeste->setName(QStringLiteral("QryTeste"));
    QryTeste->setDatabaseName(QStringLiteral("Data_Base"));
    VaiParaLinha(0);
}

db::MemTable *TF_FiltroGlobal2::CriaTabelaCriterio(rt::Component *owner, const QString &nome)
{
    auto *t = new db::MemTable(owner);
    t->setName(nome);
    t->addField(QStringLiteral("CONECTOR"), db::FieldType::String, 2);
    t->addField(QStringLiteral("CAMPO"), db::FieldType::String, 30);
    t->addField(QStringLiteral("OPERADOR"), db::FieldType::String, 15);
    t->addField(QStringLiteral("VALOR1"), db::FieldType::String, 40);
    t->addField(QStringLiteral("VALOR2"), db::FieldType::String, 40);
    return t;
}

std::vector<TLinhaCriterio> TF_FiltroGlobal2::Criterios() const
{
    std::vector<TLinhaCriterio> out;
    db::MemTable &q = *Q_Criterio;
    const int atual = q.recNo();
    for (q.first(); !q.eof(); q.next())
        out.push_back({q.fieldByName(QStringLiteral("CONECTOR"))->asString(), q.fieldByName(QStringLiteral("CAMPO"))->asString(),
                       q.fieldByName(QStringLiteral("OPERADOR"))->asString(), q.fieldByName(QStringLiteral("VALOR1"))->asString(),
                       q.fieldByName(QStringLiteral("VALOR2"))->asString()});
    if (atual > 0) q.setRecNo(atual);
    return out;
}

void TF_FiltroGlobal2::MostraLinhas()
{
    // m_mostrando stops GravaLinha while the controls are filled, whose change handlers would
    // otherwise write half-loaded rows into the table.
    m_mostrando = true;
    const std::vector<TLinhaCriterio> rows = Criterios();
    for (int r = 0; r < LinhasVisiveis; ++r) {
        Linha &l = m_linhas[size_t(r)];
        const int i = m_topo + r;
        const bool tem = i < int(rows.size());
        for (ui::Control *c :
             {static_cast<ui::Control *>(l.conector), static_cast<ui::Control *>(l.campo), static_cast<ui::Control *>(l.operador),
              static_cast<ui::Control *>(l.valor1), static_cast<ui::Control *>(l.valor2)})
            c->SetVisible(tem);
        if (!tem) continue;
        const TLinhaCriterio &c = rows[size_t(i)];
        l.conector->SetItemIndex(l.conector->Items().indexOf(c.conector));
        l.campo->SetItemIndex(l.campo->Items().indexOf(c.campo));
        l.operador->SetItemIndex(l.operador->Items().indexOf(c.operador));
        l.valor1->SetText(c.valor1);
        l.valor2->SetText(c.valor2);
    }
    m_mostrando = false;
}

void TF_FiltroGlobal2::VaiParaLinha(int linha)
{
    const int total = Q_Criterio->recordCount();
    if (total > 0) {
        // Rows are 0-based, record numbers 1-based. The target is clamped to the existing rows and
        // m_topo scrolls just enough to show it: with three visible rows and m_topo 0, row 4 sets
        // m_topo to 2 and uses screen row 2.
        linha = std::clamp(linha, 0, total - 1);
        if (Q_Criterio->recNo() != linha + 1) Q_Criterio->setRecNo(linha + 1);
    } else {
        linha = 0;
    }
    if (linha < m_topo) m_topo = linha;
    if (linha >= m_topo + LinhasVisiveis) m_topo = linha - LinhasVisiveis + 1;
    const Linha &l = m_linhas[size_t(linha - m_topo)];
    DBComboBox3 = l.conector;
    DBComboBox1 = l.campo;
    DBComboBox2 = l.operador;
    DBEdit1 = l.valor1;
    DBEdit2 = l.valor2;
    MostraLinhas();
}

void TF_FiltroGlobal2::GravaLinha(int r)
{
    // Writes nothing while MostraLinhas fills the controls, nor for a screen row past the table's
    // end.
    if (m_mostrando) return;
    const int linha = m_topo + r;
    if (linha >= Q_Criterio->recordCount()) return;
    Q_Criterio->setRecNo(linha + 1);
    const Linha &l = m_linhas[size_t(r)];
    Q_Criterio->edit();
    Q_Criterio->fieldByName(QStringLiteral("CONECTOR"))->setAsString(l.conector->Text());
    Q_Criterio->fieldByName(QStringLiteral("CAMPO"))->setAsString(l.campo->Text());
    Q_Criterio->fieldByName(QStringLiteral("OPERADOR"))->setAsString(l.operador->Text());
    Q_Criterio->fieldByName(QStringLiteral("VALOR1"))->setAsString(l.valor1->Text());
    Q_Criterio->fieldByName(QStringLiteral("VALOR2"))->setAsString(l.valor2->Text());
    Q_Criterio->post();
}

void TF_FiltroGlobal2::Insere()
{
    // The new record is posted empty apart from Q_CriterioAfterInsert's defaults, then shown;
    // linha, the row current before, is used only when the record number is not positive.
    const int linha = std::max(0, Q_Criterio->recNo() - 1);
    Q_Criterio->insert();
    Q_Criterio->post();
    VaiParaLinha(Q_Criterio->recNo() > 0 ? Q_Criterio->recNo() - 1 : linha);
}

void TF_FiltroGlobal2::Exclui()
{
    if (Q_Criterio->isEmpty()) return;
    Q_Criterio->deleteRecord();
    VaiParaLinha(std::max(0, Q_Criterio->recNo() - 1));
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::DataSet &ds)
{
    ds.fieldByName(QStringLiteral("CONECTOR"))->setAsString(QStringLiteral("E"));
    ds.fieldByName(QStringLiteral("OPERADOR"))->setAsString(QStringLiteral("IGUAL"));
    // Defaults are E and IGUAL; the field gets the list query's first field only while the field
    // combo of the row current before the insert has no selection.
    if (DBComboBox1 && DBComboBox1->ItemIndex() < 0) ds.fieldByName(QStringLiteral("CAMPO"))->setAsString(m_campoDefault);
}

void TF_FiltroGlobal2::DBComboBox2Change(rt::Component *sender)
{
    auto *combo = dynamic_cast<ui::ComboBox *>(sender);
    if (!combo) return;
    int r = 0;
    while (r < LinhasVisiveis && m_linhas[size_t(r)].operador != combo)
        ++r;
    if (r == LinhasVisiveis) return;
    const Linha &l = m_linhas[size_t(r)];
    const QString op = combo->Text();
    if (op == QLatin1String("NULO")) l.valor1->Clear();
    if (op != QLatin1String("ENTRE")) l.valor2->Clear(); // the edits' own change writes the row
}

void TF_FiltroGlobal2::DBEdit1Click(rt::Component *sender)
{
    auto *e = dynamic_cast<ui::Edit *>(sender);
    if (!e) return;
    for (const Linha &l : m_linhas)
        if (l.valor1 == e) {
            // The first value is read-only for NULO and the second editable only for ENTRE,
            // decided again on each click or entry.
            const bool nulo = l.operador->Text() == QLatin1String("NULO");
            e->SetReadOnly(nulo);
            e->setCursor(nulo ? Qt::ForbiddenCursor : Qt::IBeamCursor);
        }
}

void TF_FiltroGlobal2::DBEdit2Click(rt::Component *sender)
{
    auto *e = dynamic_cast<ui::Edit *>(sender);
    if (!e) return;
    for (const Linha &l : m_linhas)
        if (l.valor2 == e) {
            const bool entre = l.operador->Text() == QLatin1String("ENTRE");
            e->SetReadOnly(!entre);
            e->setCursor(entre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
        }
}

void TF_FiltroGlobal2::B_OK1Click(rt::Component *)
{
    SetModalResult(ui::mrOk);
}
void TF_FiltroGlobal2::B_Cancela1Click(rt::Component *)
{
    SetModalResult(ui::mrCancel);
}

bool TF_FiltroGlobal2::TesteCriterio(const QStringList &linhas, bool comCriterios,
                                     const std::vector<TParametroFiltro> &parametros)
{
    try {
        QryTeste->close();
        // With criteria, AND 1 = 0 goes on a new line after the last criterion; without, WHERE 1 =
        // 0. The ORDER BY tail is not part of the tested text.
        QryTeste->setSql(linhas.join(QLatin1Char('\n')) + QLatin1Char('\n') +
                         (comCriterios ? QStringLiteral("AND 1 = 0") : QStringLiteral("WHERE 1 = 0")));
        filtro::AplicaParametros(*QryTeste, parametros);
        QryTeste->open();
        QryTeste->close();
        return true;
    } catch (const rt::Abort &) {
        throw;
    } catch (const std::exception &) {
        QryTeste->close();
        return false;
    }
}

void TF_FiltroGlobal2::Filtro(db::Query &MTable)
{
    for (const Linha &l : m_linhas)
        l.campo->SetItems(MTable.fieldNames());
    m_campoDefault = MTable.fieldCount() > 0 ? MTable.field(0)->fieldName() : QString();
    m_parametrosValores = filtro::CapturaParametros(MTable);
    const QStringList sql = MTable.sql().lines();
    Q_Criterio->first();
    m_topo = 0;
    VaiParaLinha(0);
    OK = false;
    // Limpa clears the captured parameters on every way out of Filtro, exceptions included, so
    // none are kept between calls.
    struct Limpa {
        std::vector<TParametroFiltro> &p;
        ~Limpa() { p.clear(); }
    } limpa{m_parametrosValores};
    if (ShowModal() != ui::mrOk) return;

    const std::vector<TLinhaCriterio> criterios = Criterios();
    QStringList emUso;
    for (const TParametroFiltro &p : m_parametrosValores)
        emUso << p.nome;
    TNomesParametros nomes(emUso);
    TSqlCriterio novo;
    bool passou = false;
    // Errors thrown by MontaSql for a bad connector, field or operator count as a failed test,
    // while a date abort leaves Filtro as it is.
    try {
        novo = MontaSql(sql, criterios, MTable, nomes);
        std::vector<TParametroFiltro> todos = m_parametrosValores;
        todos.insert(todos.end(), novo.parametros.begin(), novo.parametros.end());
        novo.parametros = todos;
        passou = TesteCriterio(novo.linhas, !criterios.empty(), novo.parametros);
    } catch (const rt::Abort &) {
        throw;
    } catch (const std::exception &) {
        passou = false;
    }
    // A failed test shows one generic message and returns with the list query unchanged and OK
    // false.
    if (!passou) {
        ui::MessageDlg(QStringLiteral("Erro no Critério de Seleção!"), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    // The new text is the kept lines, the criteria and the ORDER BY tail joined with newlines; the
    // list's own parameters and then the criterion's are bound after the text is set and before
    // the query opens.
    MTable.close();
    MTable.sql().setText((novo.linhas + novo.cauda).join(QLatin1Char('\n')));
    filtro::AplicaParametros(MTable, novo.parametros);
    MTable.open();
    OK = true;
}

} // namespace framework
