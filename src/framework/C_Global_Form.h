#pragma once
// Root of the generation-2 framework forms: the toolbar panel every framework form shows at its top,
// and the pieces the bases share (toolbar buttons, popup-menu twins, the Enter-as-Tab rules per base).
#include "ui/ExtCtrls.h"
#include "ui/Form.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

namespace framework {

// The toolbar panel: Panel_ToolBar (top, 37 px, white, no bevels) holding the 5-px white strip
// Panel_TopToolBar, ToolBar1 below it (30 px, white) and the 3-px bottom line Bevel_Panel.
struct PainelFerramentas {
    ui::Panel *Panel_ToolBar = nullptr;
    ui::Panel *Panel_TopToolBar = nullptr;
    ui::ToolBar *ToolBar1 = nullptr;
    ui::Bevel *Bevel_Panel = nullptr;
};
PainelFerramentas CriaPainelFerramentas(ui::Form *form, int larguraBotao, int alturaBotao);
// Builds the panel into a base's members of the same names.
template <class F>
void MontaPainelFerramentas(F *form, int larguraBotao, int alturaBotao)
{
    const PainelFerramentas p = CriaPainelFerramentas(form, larguraBotao, alturaBotao);
    form->Panel_ToolBar = p.Panel_ToolBar;
    form->Panel_TopToolBar = p.Panel_TopToolBar;
    form->ToolBar1 = p.ToolBar1;
    form->Bevel_Panel = p.Bevel_Panel;
}

// A flat toolbar speed button with the bold navy font, appended after the toolbar's last control.
// Generation-5 buttons put their glyph above the caption.
ui::SpeedButton *CriaBotao(ui::Form *form, ui::ToolBar *barra, const QString &nome, const QString &caption,
                           const QString &hint, int largura, int altura, bool geracao5 = false);
// A divider of the toolbar, appended after its last control.
ui::ToolButton *CriaDivisor(ui::Form *form, ui::ToolBar *barra, const QString &nome);
// A popup-menu item (a caption "-" makes a separator).
ui::MenuItem *CriaItem(ui::Form *form, ui::PopupMenu *menu, const QString &nome, const QString &caption,
                       const QKeySequence &atalho = {});

// How a base treats Enter (the key-press preview of the form).
struct RegraEnter {
    bool gradeAvancaColuna = true; // in a data grid: next column with wrap, the key goes on to the grid
    bool memoNovaLinha = false;    // in a memo: left to the memo (a new line) instead of moving on
    bool exigeControleAtivo = false;
    bool ignoraErros = false;      // an error of the focus move is swallowed
};
inline constexpr RegraEnter EnterSingleForm{true, false, false, false};
inline constexpr RegraEnter EnterSingleForm5{true, true, false, false};
inline constexpr RegraEnter EnterFilter{true, true, false, false};
inline constexpr RegraEnter EnterFilter5{true, false, true, true};
inline constexpr RegraEnter EnterEntryGrid2{false, false, false, false};

// Applies the rule to a typed character: Enter moves to the next control (the key is consumed), except
// in a grid or memo as the rule says. Other keys pass untouched.
void TrataEnter(ui::Form &form, QChar &key, const RegraEnter &regra);
// Whether the control is a data grid (TDBGrid or a descendant) or a memo (any TCustomMemo).
bool EhGradeDados(const ui::Control *c);
bool EhMemo(const ui::Control *c);
// Moves a data grid's selected column to the next one, wrapping to the first after the last.
void AvancaColunaGrade(ui::Control *grade);

// Name of the framework form shown last (single forms and lists record it when shown; a list clears it
// when destroyed). Nothing in the module reads it yet.
QString NomeFormularioAtual();
void RegistraFormularioAtual(const ui::Form *form);
void LimpaFormularioAtual();

class TF_Global_Form : public ui::Form {
    RT_CLASS("TF_Global_Form", ui::Form)
public:
    using ui::Form::Form;

    ui::Panel *Panel_ToolBar = nullptr;
    ui::Panel *Panel_TopToolBar = nullptr;
    ui::ToolBar *ToolBar1 = nullptr;
    ui::Bevel *Bevel_Panel = nullptr;

    virtual void B_SairClick(rt::Component *sender);

protected:
    void CreateComponents() override;
};

} // namespace framework
