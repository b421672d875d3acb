/*
 * Sets up TF_Single_Form5, the generation-5 counterpart of TF_Single_Form: a sizeable dialog with
 * key preview, a 65-px glyph-on-top close button and an Esc popup item that clicks it. The form
 * font is turned back to black after the generation-5 root made it white. Handlers are bound at
 * the end of CreateComponents; Enter follows EnterSingleForm5, and showing the form records its
 * name as the current framework form.
 */
#include "framework/C_Form5.h"

#include "ui/Application.h"

namespace framework {

void TF_Single_Form5::CreateComponents()
{
    // Must come first: it builds ToolBar1 and its 1-px separator, so B_Sair is placed after that
    // separator.
    TF_Global_Form5::CreateComponents();
    setName(QStringLiteral("F_Single_Form5"));
    SetBorderStyle(ui::BorderStyle::Sizeable);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetKeyPreview(true);
    // Restores a black font color over the white that TF_Global_Form5::CreateComponents sets,
    // keeping the other font properties as they are.
    ui::Font f = GetFont();
    f.color = ui::clBlack;
    SetFont(f);
    // The last argument true puts the button's glyph above its caption, as for every generation-5
    // button.
    B_Sair = CriaBotao(this, ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"),
                       65, 26, true);
    PopupMenu3 = new ui::PopupMenu(this);
    PopupMenu3->setName(QStringLiteral("PopupMenu3"));
    SetPopupMenu(PopupMenu3);
    Sair1 = CriaItem(this, PopupMenu3, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    B_Sair->OnClick.bind(this, &TF_Single_Form5::B_SairClick);
    Sair1->OnClick.bind(this, &TF_Single_Form5::Sair1Click);
    OnCreate.bind(this, &TF_Single_Form5::FormCreate);
    OnKeyPress.bind(this, &TF_Single_Form5::FormKeyPress);
    OnShow.bind(this, &TF_Single_Form5::FormShow);
    OnDestroy.bind(this, &TF_Single_Form5::FormDestroy);
}

void TF_Single_Form5::B_SairClick(rt::Component *) { Close(); }

void TF_Single_Form5::FormCreate(rt::Component *) { ui::App().ProcessMessages(); }

// EnterSingleForm5 differs from the generation-2 rule only in leaving Enter to memos, where it
// makes a new line.
void TF_Single_Form5::FormKeyPress(rt::Component *, QChar &key) { TrataEnter(*this, key, EnterSingleForm5); }

// Clicking the button rather than calling Close means an overriding B_SairClick also runs on Esc.
void TF_Single_Form5::Sair1Click(rt::Component *) { B_Sair->Click(); }

void TF_Single_Form5::FormShow(rt::Component *) { RegistraFormularioAtual(this); }

void TF_Single_Form5::FormDestroy(rt::Component *) {}

} // namespace framework
