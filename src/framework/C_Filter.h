#pragma once
// TFilter: the generation-2 OK/Cancel dialog base. Both base buttons only close the dialog, so a modal
// run ends with the cancel result unless a descendant's B_OKClick sets the OK result itself.
#include "framework/C_Global_Form.h"

namespace framework {

class TFilter : public ui::Form {
    RT_CLASS("TFilter", ui::Form)
public:
    using ui::Form::Form;

    ui::Panel *Panel_ToolBar = nullptr;
    ui::Panel *Panel_TopToolBar = nullptr;
    ui::ToolBar *ToolBar1 = nullptr;
    ui::SpeedButton *B_OK = nullptr;
    ui::SpeedButton *B_Cancela = nullptr;
    ui::Bevel *Bevel_Panel = nullptr;

    virtual void B_OKClick(rt::Component *sender);
    virtual void B_CancelaClick(rt::Component *sender);
    virtual void FormKeyPress(rt::Component *sender, QChar &key);

protected:
    void CreateComponents() override;
};

} // namespace framework
