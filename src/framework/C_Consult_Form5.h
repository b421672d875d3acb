#pragma once
// TF_Consult_Form5: the generation-5 consultation base: a single form with search, details, print and
// chart buttons (only the search is handled here: it posts a pending search edit) and the editor's
// title-click ordering.
#include "framework/C_Form5.h"
#include "ui/Dialogs.h"

namespace ui {
class DBGridColumn;
}

namespace framework {

class TF_Consult_Form5 : public TF_Single_Form5 {
    RT_CLASS("TF_Consult_Form5", TF_Single_Form5)
  public:
    using TF_Single_Form5::TF_Single_Form5;

    ui::ToolButton *ToolButton1 = nullptr;
    ui::SpeedButton *B_Localiza = nullptr;
    ui::SpeedButton *b_detalhe = nullptr;
    ui::SpeedButton *b_imprime = nullptr;
    ui::SpeedButton *b_grafico = nullptr;
    ui::PrintDialog *PrintDialog1 = nullptr;
    rt::LangTranslator *siLang_F_Consult_Form5 = nullptr;

    virtual void B_LocalizaClick(rt::Component *sender);
    void CliqueTitulo(ui::DBGridColumn *Column);
    void FormCreate(rt::Component *sender) override;

  protected:
    void CreateComponents() override;
};

} // namespace framework
