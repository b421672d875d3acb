#pragma once
// TF_Preview: the one preview window of the system's reports. Execute(Report) shows the report's pages
// modally with paging, a page number edit (all pages are generated the first time it is entered),
// Page Up/Down across pages, Ctrl+Home/End, a zoom list, printing with the dialog and a status line.
#include "framework/NumEdit.h"
#include "report/PreviewWidget.h"
#include "ui/ExtCtrls.h"
#include "ui/Icons.h"
#include "ui/Form.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

namespace report {
class Report;
}

namespace framework {

// The report viewer as a control of the form.
class TppViewer : public ui::ControlOf<report::PreviewWidget> {
    RT_CLASS("TppViewer", ui::Control)
public:
    TppViewer(rt::Component *owner, QWidget *parent) : ui::ControlOf<report::PreviewWidget>(owner, parent) {}
    bool IsFocusTarget() const override { return false; }
};

class TF_Preview : public ui::Form {
    RT_CLASS("TF_Preview", ui::Form)
public:
    explicit TF_Preview(rt::Component *owner = nullptr) : ui::Form(owner) {}

    TppViewer *ppViewer1 = nullptr;
    ui::Panel *Panel1 = nullptr;
    ui::Label *L_Status = nullptr;
    ui::ToolBar *ToolBar1 = nullptr;
    ui::ToolButton *B_Sair = nullptr;
    ui::ToolButton *B_Imprime = nullptr;
    ui::ToolButton *ToolButton7 = nullptr;
    ui::GroupBox *Panel2 = nullptr;
    ui::SpeedButton *SpeedButton3 = nullptr;
    ui::SpeedButton *SpeedButton4 = nullptr;
    TNumEdit *NumEdit1 = nullptr;
    ui::SpeedButton *SpeedButton5 = nullptr;
    ui::SpeedButton *SpeedButton6 = nullptr;
    ui::GroupBox *Panel3 = nullptr;
    ui::ComboBox *TremakComboBox1 = nullptr;
    ui::PopupMenu *PopupMenu1 = nullptr;
    ui::MenuItem *Imprime1 = nullptr;
    ui::MenuItem *Irparapgina1 = nullptr;
    ui::MenuItem *Zoom1 = nullptr;
    ui::MenuItem *Sair1 = nullptr;

    // Shows the report modally; returns when the window closes. The report is not owned.
    void Execute(report::Report *report);
    // The report has been run through to all its pages in this showing.
    bool Executed() const { return m_executed; }

    void FormShow(rt::Component *sender);
    void NumEdit1Enter(rt::Component *sender);
    void NumEdit1Exit(rt::Component *sender);
    void NumEdit1KeyDown(rt::Component *sender, int &key, Qt::KeyboardModifiers shift);
    void ppViewer1PageChange(int page);
    void ppViewer1StatusChange(const QString &text);
    void TremakComboBox1Change(rt::Component *sender);
    void SpeedButton3Click(rt::Component *sender);
    void SpeedButton4Click(rt::Component *sender);
    void SpeedButton5Click(rt::Component *sender);
    void SpeedButton6Click(rt::Component *sender);
    void B_ImprimeClick(rt::Component *sender);
    void B_SairClick(rt::Component *sender);
    void Imprime1Click(rt::Component *sender);
    void Irparapgina1Click(rt::Component *sender);
    void Zoom1Click(rt::Component *sender);
    void Sair1Click(rt::Component *sender);

protected:
    void CreateComponents() override;

private:
    ui::SpeedButton *pageButton(const QString &name, const QString &hint, ui::IconKind glyph, int left);
    bool m_executed = false;
};

} // namespace framework
