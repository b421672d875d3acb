#pragma once
// TF_Single_Form: a generation-2 form with a close button, an Esc menu item that clicks it (so a
// descendant's own B_SairClick also runs on Esc) and Enter as Tab (memos included).
#include "framework/C_Global_Form.h"

namespace framework {

class TF_Single_Form : public TF_Global_Form {
    RT_CLASS("TF_Single_Form", TF_Global_Form)
public:
    using TF_Global_Form::TF_Global_Form;

    ui::PopupMenu *PopupMenu3 = nullptr;
    ui::MenuItem *Sair1 = nullptr;
    ui::SpeedButton *B_Sair = nullptr;

    void B_SairClick(rt::Component *sender) override;
    virtual void FormCreate(rt::Component *sender);
    virtual void FormKeyPress(rt::Component *sender, QChar &key);
    virtual void Sair1Click(rt::Component *sender);
    virtual void FormShow(rt::Component *sender);
    virtual void FormDestroy(rt::Component *sender);

protected:
    void CreateComponents() override;
};

} // namespace framework
