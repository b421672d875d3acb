#pragma once
// TF_DetailGrid5: the generation-5 record editor base. It keeps the editing engine of the generation-2
// editor (permissions, cached updates saved or deleted in one transaction with OnCommit, the read-only
// mode, the close question) with its own toolbar, its questions in the dispatcher's language, a delete
// that can be answered by the caller, a view-only opening that gives the buttons back the states they
// had, and Novo and Grava that descendants cannot replace.
#include "framework/C_DetailGrid2.h"
#include "framework/C_Global_Form5.h"

namespace ui {
class DBGridColumn;
}

namespace framework {

class TF_DetailGrid5 : public TF_DetailGrid2 {
    RT_CLASS("TF_DetailGrid5", TF_DetailGrid2)
  public:
    using TF_DetailGrid2::TF_DetailGrid2;

    ui::ToolButton *Template_Separator1 = nullptr;
    ui::ToolButton *Template_Separator2 = nullptr;
    rt::LangTranslator *siLang_F_DetailGrid5 = nullptr;

    // --- entry operations
    void NovoRegistro(db::Query &MTable);
    // Pergunta false: the caller's Retorno is the answer; only Yes (6) deletes.
    void ExcluiRegistro(db::Query &MTable, bool Pergunta = true, int Retorno = ui::mrYes);
    void ConsultaRegistro(db::Query &MTable);

    // --- operations (not replaceable)
    void Novo() final;
    void Grava() final;
    void ExecutaOnExit();
    // Title click: ascending order by the column's field (the WHERE marker added when no ORDER BY
    // marker was there).
    void CliqueTitulo(ui::DBGridColumn *Column);

    // --- handlers
    void B_NovoClick(rt::Component *sender) override;
    void B_GravaClick(rt::Component *sender) override;
    void FormShow(rt::Component *sender) override;
    void FormCreate(rt::Component *sender) override;
    void FormClose(rt::Component *sender, ui::CloseAction &action) override;

  protected:
    void CreateComponents() override;
};

} // namespace framework
