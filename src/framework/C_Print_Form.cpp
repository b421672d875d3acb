/*
 * Implements the generation-2 print base and the guard that its preview and print buttons share.
 * CreateComponents builds the buttons, a divider, a print dialog and a popup menu, and binds the
 * virtual handlers. FormCreate then takes the OnClick each button holds at that point, stores it
 * and rebinds the button to a wrapper that runs it through CliqueProtegido with the form's
 * BotaoClicado flag. FormShow enables both buttons only when PermiteAcao grants "print" for the
 * form's name.
 */
#include "framework/C_Print_Form.h"

#include "core/Exception.h"
#include "services/U_MORVO.h"
#include "ui/Application.h"

namespace framework {

void CliqueProtegido(ui::Form &form, bool &clicado, const ui::NotifyEvent &evento, rt::Component *botao)
{
    form.SetActiveControl(nullptr); // a pending edit posts its value
    // The flag is one per form, so while preview runs a print click also aborts, and the reverse.
    if (clicado) throw rt::Abort();
    clicado = true;
    try {
        evento(botao);
    } catch (...) {
        // The flag is cleared before rethrowing; otherwise a single failed click would make every
        // later click abort.
        clicado = false;
        throw;
    }
    clicado = false;
}

void TF_Print_Form::CreateComponents()
{
    TF_Global_Form::CreateComponents();
    setName(QStringLiteral("F_Print_Form"));
    SetCaption(QStringLiteral("Relatorio"));
    SetBorderStyle(ui::BorderStyle::Single);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    B_Visualiza = CriaBotao(this, ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                            QStringLiteral("Exibe o relatório no vídeo"), 80, 26);
    B_Imprime = CriaBotao(this, ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                          QStringLiteral("Imprime o relatório"), 80, 26);
    ToolButton7 = CriaDivisor(this, ToolBar1, QStringLiteral("ToolButton7"));
    B_Sair = CriaBotao(this, ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fecha a tela"), 80, 26);
    PrintDialog1 = new ui::PrintDialog(this);
    PrintDialog1->setName(QStringLiteral("PrintDialog1"));
    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setName(QStringLiteral("PopupMenu1"));
    SetPopupMenu(PopupMenu1);
    Visualiza1 = CriaItem(this, PopupMenu1, QStringLiteral("Visualiza1"), QStringLiteral("&Visualiza"), QKeySequence(Qt::CTRL | Qt::Key_L));
    Imprime1 = CriaItem(this, PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    N1 = CriaItem(this, PopupMenu1, QStringLiteral("N1"), QStringLiteral("-"));
    Sair1 = CriaItem(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    B_Visualiza->OnClick.bind(this, &TF_Print_Form::B_VisualizaClick);
    B_Imprime->OnClick.bind(this, &TF_Print_Form::B_ImprimeClick);
    B_Sair->OnClick.bind(this, &TF_Print_Form::B_SairClick);
    OnCreate.bind(this, &TF_Print_Form::FormCreate);
    OnShow.bind(this, &TF_Print_Form::FormShow);
    OnKeyPress.bind(this, &TF_Print_Form::FormKeyPress);
}

void TF_Print_Form::FormCreate(rt::Component *)
{
    ui::App().ProcessMessages();
    // The handler bound when OnCreate fires is the one saved; a handler bound after this replaces
    // the wrapper and loses the guard.
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick.bind(this, &TF_Print_Form::VisualizaProtegido);
    B_Imprime->OnClick.bind(this, &TF_Print_Form::ImprimeProtegido);
    // Starts unlocked whatever state earlier code left.
    BotaoClicado = false;
}

void TF_Print_Form::VisualizaProtegido(rt::Component *)
{
    CliqueProtegido(*this, BotaoClicado, EventoVisualizaFilho, B_Visualiza);
}

void TF_Print_Form::ImprimeProtegido(rt::Component *)
{
    CliqueProtegido(*this, BotaoClicado, EventoImprimeFilho, B_Imprime);
}

void TF_Print_Form::FormShow(rt::Component *)
{
    // Both buttons follow one permission check for the action "print" and the form's name,
    // repeated on each show.
    const bool permite = PermiteAcao(QStringLiteral("print"), name());
    B_Imprime->SetEnabled(permite);
    B_Visualiza->SetEnabled(permite);
}

void TF_Print_Form::FormKeyPress(rt::Component *, QChar &key)
{
    // Generation-2 rule: Enter moves on out of memos too.
    TrataEnter(*this, key, EnterSingleForm);
}

void TF_Print_Form::B_SairClick(rt::Component *)
{
    Close();
}

// No control in this base is bound to this handler.
void TF_Print_Form::B_ConfiguraClick(rt::Component *)
{
    PrintDialog1->Execute();
}

} // namespace framework
