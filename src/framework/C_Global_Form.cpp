/*
 * Builds the pieces the generation-2 forms share: the toolbar panel, toolbar buttons and dividers,
 * popup-menu items, the Enter handling and the record of the last shown form.
 * CriaPainelFerramentas creates the nested panels that MontaPainelFerramentas copies into a form.
 * CriaBotao and CriaDivisor then place each new control at the right edge of the toolbar's current
 * content, so creation order is the left-to-right order. TrataEnter uses a RegraEnter to choose
 * between advancing a grid column, leaving the key to a memo, or moving focus.
 */
#include "framework/C_Global_Form.h"

#include "ui/Application.h"

#include <QAbstractItemView>

namespace framework {

namespace {

// Returns a new value on each call, so each button gets its own bold navy 8-point font.
ui::Font fonteBotao()
{
    ui::Font f;
    f.name = QStringLiteral("MS Sans Serif");
    f.size = 8;
    f.style = ui::fsBold;
    f.color = ui::clNavy;
    return f;
}

// Rightmost edge over all controls of the bar, and 0 for an empty bar; for example, buttons at 0
// and 80, each 80 wide, give 160, where the next control starts.
int fimDaBarra(ui::ToolBar *barra)
{
    int x = 0;
    for (ui::Control *c : barra->Controls()) x = std::max(x, c->Left() + c->Width());
    return x;
}

// Name of the last registered form, shared by the whole program; it is empty until a form
// registers, and a null form or LimpaFormularioAtual empties it again.
QString g_formularioAtual;

} // namespace

QString NomeFormularioAtual() { return g_formularioAtual; }
void RegistraFormularioAtual(const ui::Form *form) { g_formularioAtual = form ? form->name() : QString(); }
void LimpaFormularioAtual() { g_formularioAtual.clear(); }

PainelFerramentas CriaPainelFerramentas(ui::Form *form, int larguraBotao, int alturaBotao)
{
    PainelFerramentas p;
    // The panel is 37 px high: the white strip covers 0–5, the toolbar 5–35 and the bottom bevel
    // 34–37, and all three take the form's current ClientWidth.
    p.Panel_ToolBar = new ui::Panel(form, form);
    p.Panel_ToolBar->setName(QStringLiteral("Panel_ToolBar"));
    p.Panel_ToolBar->SetBounds(0, 0, form->ClientWidth(), 37);
    p.Panel_ToolBar->SetAlign(ui::Align::Top);
    p.Panel_ToolBar->SetBevelOuter(ui::BevelCut::None);
    p.Panel_ToolBar->SetBevelInner(ui::BevelCut::None);
    p.Panel_ToolBar->SetColor(ui::clWhite);

    p.Panel_TopToolBar = new ui::Panel(form, p.Panel_ToolBar);
    p.Panel_TopToolBar->setName(QStringLiteral("Panel_TopToolBar"));
    p.Panel_TopToolBar->SetBounds(0, 0, form->ClientWidth(), 5);
    p.Panel_TopToolBar->SetAlign(ui::Align::Top);
    p.Panel_TopToolBar->SetBevelOuter(ui::BevelCut::None);
    p.Panel_TopToolBar->SetColor(ui::clWhite);

    p.ToolBar1 = new ui::ToolBar(form, p.Panel_ToolBar);
    p.ToolBar1->setName(QStringLiteral("ToolBar1"));
    p.ToolBar1->SetBounds(0, 5, form->ClientWidth(), 30);
    p.ToolBar1->SetAlign(ui::Align::Top);
    p.ToolBar1->SetColor(ui::clWhite);
    p.ToolBar1->SetFlat(false);
    // The button size comes from the caller; both roots pass 70×26.
    p.ToolBar1->SetButtonWidth(larguraBotao);
    p.ToolBar1->SetButtonHeight(alturaBotao);

    p.Bevel_Panel = new ui::Bevel(form, p.Panel_ToolBar);
    p.Bevel_Panel->setName(QStringLiteral("Bevel_Panel"));
    p.Bevel_Panel->SetBounds(0, 34, form->ClientWidth(), 3);
    p.Bevel_Panel->SetAlign(ui::Align::Bottom);
    p.Bevel_Panel->SetShape(ui::BevelShape::BottomLine);
    return p;
}

ui::SpeedButton *CriaBotao(ui::Form *form, ui::ToolBar *barra, const QString &nome, const QString &caption,
                           const QString &hint, int largura, int altura, bool geracao5)
{
    auto *b = new ui::SpeedButton(form, barra);
    b->setName(nome);
    // Starting at fimDaBarra appends the button after every control already on the bar, dividers
    // and separators included.
    b->SetBounds(fimDaBarra(barra), 0, largura, altura);
    b->SetCaption(caption);
    b->SetHint(hint);
    // An empty hint turns hint display off, so a button created without hint text shows no
    // tooltip.
    b->SetShowHint(!hint.isEmpty());
    b->SetFlat(true);
    b->SetFont(fonteBotao());
    if (geracao5) b->SetLayout(ui::ButtonLayout::GlyphTop);
    barra->Arrange(b);
    return b;
}

ui::ToolButton *CriaDivisor(ui::Form *form, ui::ToolBar *barra, const QString &nome)
{
    auto *d = new ui::ToolButton(form, barra);
    d->setName(nome);
    // The divider is 8 px wide and as tall as the bar's button height set in
    // CriaPainelFerramentas.
    d->SetBounds(fimDaBarra(barra), 0, 8, barra->ButtonHeight());
    d->SetStyle(ui::ToolButtonStyle::Divider);
    barra->Arrange(d);
    return d;
}

ui::MenuItem *CriaItem(ui::Form *form, ui::PopupMenu *menu, const QString &nome, const QString &caption,
                       const QKeySequence &atalho)
{
    (void)form;
    // The form argument is unused; the item comes from the menu's own AddItem.
    ui::MenuItem *item = menu->AddItem(caption, atalho);
    item->setName(nome);
    return item;
}

bool EhGradeDados(const ui::Control *c) { return c && c->inheritsFrom(QStringLiteral("TDBGrid")); }

bool EhMemo(const ui::Control *c)
{
    if (!c) return false;
    // Any of these class names, or a class derived from one, counts as a memo; null is never a
    // memo.
    for (const char *cls : {"TCustomMemo", "TMemo", "TDBMemo", "TRichEdit", "TDBRichEdit"})
        if (c->inheritsFrom(QLatin1String(cls))) return true;
    return false;
}

void AvancaColunaGrade(ui::Control *grade)
{
    // Only a control whose widget is a QAbstractItemView with a model is handled; anything else,
    // or a model with no columns, leaves the selection as it is.
    auto *view = qobject_cast<QAbstractItemView *>(grade ? grade->Widget() : nullptr);
    if (!view || !view->model()) return;
    const int colunas = view->model()->columnCount();
    if (colunas <= 0) return;
    const QModelIndex atual = view->currentIndex();
    const int linha = atual.isValid() ? atual.row() : 0;
    // The column wraps within the same row: with 5 columns, column 4 goes to 0 and column 2 goes
    // to 3; with no current index, the target is row 0, column 0.
    const int coluna = atual.isValid() && atual.column() < colunas - 1 ? atual.column() + 1 : 0;
    view->setCurrentIndex(view->model()->index(linha, coluna));
}

void TrataEnter(ui::Form &form, QChar &key, const RegraEnter &regra)
{
    // Only carriage return (Enter) is handled; every other key passes unchanged.
    if (key != QChar(13)) return;
    ui::Control *ativo = form.ActiveControl();
    // The grid check comes first, so under a rule with both flags a grid never reaches the memo or
    // focus steps.
    if (regra.gradeAvancaColuna && EhGradeDados(ativo)) {
        AvancaColunaGrade(ativo);
        return; // the key goes on to the grid
    }
    if (regra.memoNovaLinha && EhMemo(ativo)) return;
    // Under exigeControleAtivo with nothing focused, Enter is left untouched rather than consumed.
    if (regra.exigeControleAtivo && !ativo) return;
    // Clearing the key consumes Enter so the control does not act on it too; this happens before
    // the move, so Enter is swallowed even when the move fails.
    key = QChar();
    if (!regra.ignoraErros) {
        form.SelectNext(ativo, true, true);
        return;
    }
    // Only under ignoraErros (EnterFilter5) is an exception from the move discarded; otherwise it
    // propagates to the key-press caller.
    try {
        form.SelectNext(ativo, true, true);
    } catch (...) {
    }
}

void TF_Global_Form::CreateComponents()
{
    ui::Form::CreateComponents();
    setName(QStringLiteral("F_Global_Form"));
    SetCaption(QStringLiteral("<Inserir um Título>"));
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    // The client size must be set before MontaPainelFerramentas, which sizes every panel to
    // ClientWidth.
    SetClientWidth(400);
    SetClientHeight(212);
    MontaPainelFerramentas(this, 70, 26);
}

// Default close action; TF_Single_Form and TF_Print_Form override it with the same Close.
void TF_Global_Form::B_SairClick(rt::Component *) { Close(); }

} // namespace framework
