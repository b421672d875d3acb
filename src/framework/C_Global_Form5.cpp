#include "framework/C_Global_Form5.h"

namespace framework {

void TF_Global_Form5::CreateComponents()
{
    ui::Form::CreateComponents();
    setName(QStringLiteral("F_Global_Form5"));
    SetCaption(QStringLiteral("<Inserir um Título>"));
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientWidth(398);
    SetClientHeight(210);
    ui::Font f = GetFont();
    f.color = ui::clWhite;
    SetFont(f);
    MontaPainelFerramentas(this, 70, 26);
    Panel_Separator_1 = new ui::Panel(this, ToolBar1);
    Panel_Separator_1->setName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->SetBounds(0, 0, 1, 26);
    Panel_Separator_1->SetBevelOuter(ui::BevelCut::None);
    Panel_Separator_1->SetColor(ui::clWhite);
    ToolBar1->Arrange(Panel_Separator_1);
}

} // namespace framework
