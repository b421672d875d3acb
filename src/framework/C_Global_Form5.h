#pragma once
// Root of the generation-5 framework forms: the toolbar panel with a 1-px white separator as the first
// item of the toolbar.
#include "framework/C_Global_Form.h"

namespace framework {

class TF_Global_Form5 : public ui::Form {
    RT_CLASS("TF_Global_Form5", ui::Form)
public:
    using ui::Form::Form;

    ui::Panel *Panel_ToolBar = nullptr;
    ui::Panel *Panel_TopToolBar = nullptr;
    ui::ToolBar *ToolBar1 = nullptr;
    ui::Bevel *Bevel_Panel = nullptr;
    ui::Panel *Panel_Separator_1 = nullptr;

protected:
    void CreateComponents() override;
};

} // namespace framework
