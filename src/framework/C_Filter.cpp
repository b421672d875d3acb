/*
 * Builds the generation-2 OK/Cancel dialog: a toolbar with OK and Cancel buttons and a form key
 * handler that passes each key to TrataEnter with EnterFilter.
 */
#include "framework/C_Filter.h"

namespace framework {

void TFilter::CreateComponents()
{
    ui::Form::CreateComponents();
    setName(QStringLiteral("Filter"));
    SetCaption(QStringLiteral("Filter"));
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    // Key preview lets the form's key handler, bound below, see keys typed in its controls.
    SetKeyPreview(true);
    SetClientWidth(356);
    SetClientHeight(148);
    MontaPainelFerramentas(this, 67, 25);
    B_OK = CriaBotao(this, ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), {}, 76, 25);
    B_Cancela = CriaBotao(this, ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {}, 76, 25);
    // Bound through member pointers to virtual methods, so a descendant's override of either
    // handler is what runs.
    B_OK->OnClick.bind(this, &TFilter::B_OKClick);
    B_Cancela->OnClick.bind(this, &TFilter::B_CancelaClick);
    OnKeyPress.bind(this, &TFilter::FormKeyPress);
}

void TFilter::B_OKClick(rt::Component *) { Close(); }

void TFilter::B_CancelaClick(rt::Component *) { Close(); }

void TFilter::FormKeyPress(rt::Component *, QChar &key) { TrataEnter(*this, key, EnterFilter); }

} // namespace framework
