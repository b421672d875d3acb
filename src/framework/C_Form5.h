#pragma once
// TF_Single_Form5: a generation-5 form with a close button, an Esc menu item that clicks it (so a
// descendant's own B_SairClick also runs on Esc) and Enter as Tab (memos keep it for new lines).
#include "framework/C_Global_Form5.h"

namespace framework {

class TF_Single_Form5 : public TF_Global_Form5 {
    RT_CLASS("TF_Single_Form5", TF_Global_Form5)
public:
    using TF_Global_Form5::TF_Global_Form5;

    ui::PopupMenu *PopupMenu3 = nullptr;
    ui::MenuItem *Sair1 = nullptr;
    ui::SpeedButton *B_Sair = nullptr;

    virtual void B_SairClick(rt::Component *sender);
    virtual void FormCreate(rt::Component *sender);
    virtual void FormKeyPress(rt::Component *sender, QChar &key);
    virtual void Sair1Click(rt::Component *sender);
    virtual void FormShow(rt::Component *sender);
    virtual void FormDestroy(rt::Component *sender);

protected:
    void CreateComponents() override;
};

} // namespace framework
