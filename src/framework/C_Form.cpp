/*
 * Sets up TF_Single_Form on top of TF_Global_Form's toolbar as a sizeable dialog with key preview,
 * a close button and a popup menu whose Esc item clicks that button. Because Sair1Click clicks
 * B_Sair instead of closing directly, B_Sair's handler runs for both Esc and the button. Key
 * presses go through TrataEnter, and each show records the form's name as the current framework
 * form.
 */
#include "framework/C_Form.h"

#include "ui/Application.h"

namespace framework {

void TF_Single_Form::CreateComponents()
{
    // The base must run first, because it builds ToolBar1; CriaBotao below appends B_Sair to it,
    // and ToolBar1 would still be null without this call.
    TF_Global_Form::CreateComponents();
    setName(QStringLiteral("F_Single_Form"));
    SetBorderStyle(ui::BorderStyle::Sizeable);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Lets the form's OnKeyPress, bound below, see keys typed in its controls, which the Enter
    // handling in FormKeyPress depends on.
    SetKeyPreview(true);
    PopupMenu3 = new ui::PopupMenu(this);
    PopupMenu3->setName(QStringLiteral("PopupMenu3"));
    SetPopupMenu(PopupMenu3);
    Sair1 = CriaItem(this, PopupMenu3, QStringLiteral("Sair1"), QStringLiteral("&Salir"), QKeySequence(Qt::Key_Escape));
    B_Sair = CriaBotao(this, ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                       QStringLiteral("Cerra la pantalla"), 80, 26);
    // Binding through the virtual member means a descendant's override of B_SairClick replaces
    // Close for both the button and Esc.
    B_Sair->OnClick.bind(this, &TF_Single_Form::B_SairClick);
    Sair1->OnClick.bind(this, &TF_Single_Form::Sair1Click);
    OnCreate.bind(this, &TF_Single_Form::FormCreate);
    OnKeyPress.bind(this, &TF_Single_Form::FormKeyPress);
    OnShow.bind(this, &TF_Single_Form::FormShow);
    OnDestroy.bind(this, &TF_Single_Form::FormDestroy);
}

void TF_Single_Form::B_SairClick(rt::Component *) { Close(); }

void TF_Single_Form::FormCreate(rt::Component *) { ui::App().ProcessMessages(); }

// EnterSingleForm moves focus on Enter and advances the column in a data grid; memos get no
// exception, so Enter leaves them too.
void TF_Single_Form::FormKeyPress(rt::Component *, QChar &key) { TrataEnter(*this, key, EnterSingleForm); }

void TF_Single_Form::Sair1Click(rt::Component *) { B_Sair->Click(); }

void TF_Single_Form::FormShow(rt::Component *) { RegistraFormularioAtual(this); }

void TF_Single_Form::FormDestroy(rt::Component *) {}

} // namespace framework
