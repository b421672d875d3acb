#pragma once
// Print dialog bases. TF_Print_Form (generation 2) and TF_Print_Form5 (generation 5, with the exports)
// guard their preview and print buttons: the descendant's handlers are kept at creation and run through
// wrappers that ignore a second click while the first one is still running.
#include "framework/C_Global_Form.h"
#include "ui/Dialogs.h"

namespace framework {

// The guarded click of a print base: a second click while `clicado` is set ends silently (rt::Abort).
void CliqueProtegido(ui::Form &form, bool &clicado, const ui::NotifyEvent &evento, rt::Component *botao);

class TF_Print_Form : public TF_Global_Form {
    RT_CLASS("TF_Print_Form", TF_Global_Form)
  public:
    using TF_Global_Form::TF_Global_Form;

    ui::SpeedButton *B_Visualiza = nullptr;
    ui::SpeedButton *B_Imprime = nullptr;
    ui::ToolButton *ToolButton7 = nullptr;
    ui::SpeedButton *B_Sair = nullptr;
    ui::PrintDialog *PrintDialog1 = nullptr;
    ui::PopupMenu *PopupMenu1 = nullptr;
    ui::MenuItem *Visualiza1 = nullptr, *Imprime1 = nullptr, *N1 = nullptr, *Sair1 = nullptr;

    virtual void FormCreate(rt::Component *sender);
    virtual void FormShow(rt::Component *sender);
    virtual void FormKeyPress(rt::Component *sender, QChar &key);
    void B_SairClick(rt::Component *sender) override;
    virtual void B_ConfiguraClick(rt::Component *sender);
    virtual void B_VisualizaClick(rt::Component *) {}
    virtual void B_ImprimeClick(rt::Component *) {}

  protected:
    void CreateComponents() override;

  private:
    void VisualizaProtegido(rt::Component *sender);
    void ImprimeProtegido(rt::Component *sender);
    bool BotaoClicado = false;
    ui::NotifyEvent EventoVisualizaFilho, EventoImprimeFilho;
};

} // namespace framework
