/*
 * Builds the generation-5 OK/Cancel dialog: a toolbar with SpeedButton2 as OK and SpeedButton1 as
 * Cancel, and a form key handler that passes each key to TrataEnter with EnterFilter5.
 */
#include "framework/C_Filter5.h"

namespace framework {

void TFilter5::CreateComponents()
{
    ui::Form::CreateComponents();
    setName(QStringLiteral("Filter5"));
    SetCaption(QStringLiteral("Filter5"));
    // Key preview lets FormKeyPress see keys typed in the dialog's edits.
    SetKeyPreview(true);
    SetClientWidth(405);
    SetClientHeight(187);
    MontaPainelFerramentas(this, 67, 25);
    SpeedButton2 = CriaBotao(this, ToolBar1, QStringLiteral("SpeedButton2"), QStringLiteral("&OK"), {}, 76, 25, true);
    SpeedButton1 = CriaBotao(this, ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"), {}, 76, 25, true);
    // Bound through member pointers to virtual methods, so a descendant's override of either click
    // handler is what runs.
    SpeedButton2->OnClick.bind(this, &TFilter5::SpeedButton2Click);
    SpeedButton1->OnClick.bind(this, &TFilter5::SpeedButton1Click);
    OnKeyPress.bind(this, &TFilter5::FormKeyPress);
}

void TFilter5::SpeedButton2Click(rt::Component *)
{
    SetActiveControl(nullptr);
    SetModalResult(ui::mrOk);
}

void TFilter5::SpeedButton1Click(rt::Component *)
{
    SetActiveControl(nullptr);
    SetModalResult(ui::mrCancel);
}

void TFilter5::FormKeyPress(rt::Component *, QChar &key) { TrataEnter(*this, key, EnterFilter5); }

} // namespace framework
