#pragma once
// TFilter5: the generation-5 OK/Cancel dialog base. Both buttons first make the focused edit leave
// (posting its value and running its exit check; a refusal keeps the dialog open), then end the modal
// run with OK or Cancel.
#include "framework/C_Global_Form.h"

namespace framework {

class TFilter5 : public ui::Form {
    RT_CLASS("TFilter5", ui::Form)
public:
    using ui::Form::Form;

    ui::Panel *Panel_ToolBar = nullptr;
    ui::Bevel *Bevel_Panel = nullptr;
    ui::Panel *Panel_TopToolBar = nullptr;
    ui::ToolBar *ToolBar1 = nullptr;
    ui::SpeedButton *SpeedButton2 = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr;

    virtual void SpeedButton2Click(rt::Component *sender);
    virtual void SpeedButton1Click(rt::Component *sender);
    virtual void FormKeyPress(rt::Component *sender, QChar &key);

protected:
    void CreateComponents() override;
};

} // namespace framework
