#pragma once
// TF_DetailGrid2: the base of the generation-2 record editors. Each entry operation receives the
// caller's query and works in its cached updates; a save or a delete reaches the database in one
// transaction of the query's database, with OnCommit joining the descendant's own work to it. Without
// update permission an edit opening turns the form read-only; closing with changes asks before
// discarding them.
#include "db/Query.h"
#include "framework/C_Global_Form.h"

#include <vector>

namespace framework {

// The user's prohibitions from the company-context package (true = forbidden).
struct Permissoes {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
// Reads them with a temporary query on "Data_Base" (freed also on error; the error rises).
Permissoes LePermissoes();

// One control (or the form's show handler, in entry 0) recorded by the read-only mode.
struct TSavedObject {
    rt::ComponentRef<rt::Component> SavedObject;
    QString SavedClass;
    bool Enabled = true;
    bool ReadOnly = false;
    ui::NotifyEvent OnShow;
    ui::NotifyEvent OnEnter;
    ui::NotifyEvent OnExit;
    ui::KeyEvent OnKeyDown;
};

class TF_DetailGrid2 : public ui::Form {
    RT_CLASS("TF_DetailGrid2", ui::Form)
  public:
    using ui::Form::Form;

    ui::Panel *Panel_ToolBar = nullptr;
    ui::Panel *Panel_TopToolBar = nullptr;
    ui::ToolBar *ToolBar1 = nullptr;
    ui::Bevel *Bevel_Panel = nullptr;
    ui::SpeedButton *B_Novo = nullptr;
    ui::SpeedButton *B_Grava = nullptr;
    ui::SpeedButton *B_Sair = nullptr;
    ui::PopupMenu *PopupMenu1 = nullptr;
    ui::MenuItem *Novo1 = nullptr, *Grava1 = nullptr, *N1 = nullptr, *Sair1 = nullptr;
    ui::PopupMenu *PopupMenu2 = nullptr;
    ui::MenuItem *Adiciona1 = nullptr, *Modifica1 = nullptr, *Exclui1 = nullptr;

    // The caller's query of the current opening.
    db::Query *MainTable = nullptr;
    // The control focused when the form is shown.
    ui::Control *FirstTabField = nullptr;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    // Joins the descendant's work to the transaction: 0 after a save, 1 after a delete. Empty by default.
    rt::Event<void(unsigned char operacao)> OnCommit;
    // Offered to descendants; the base never calls it.
    rt::Event<void(unsigned char operacao)> OnCancel;

    // --- entry operations
    void NovoRegistro(db::Query &MTable);
    void AlteraRegistro(db::Query &MTable);
    void ExcluiRegistro(db::Query &MTable);
    void ConsultaRegistro(db::Query &MTable);

    // --- operations
    virtual void Novo();
    void Altera();
    virtual void Grava();
    void Cancela();
    void ExecutaOnExit();

    // --- handlers
    virtual void B_NovoClick(rt::Component *sender);
    virtual void B_GravaClick(rt::Component *sender);
    virtual void B_SairClick(rt::Component *sender);
    virtual void Novo1Click(rt::Component *sender);
    virtual void Grava1Click(rt::Component *sender);
    virtual void Sair1Click(rt::Component *sender);
    virtual void FormShow(rt::Component *sender);
    virtual void FormKeyPress(rt::Component *sender, QChar &key);
    virtual void FormCreate(rt::Component *sender);
    virtual void FormClose(rt::Component *sender, ui::CloseAction &action);
    virtual void FormActivate(rt::Component *sender);

    // Read-only mode bookkeeping (entries in use, entry 0 included).
    int SavedCount() const { return SavedObjectsCount; }

  protected:
    void CreateComponents() override;

    // Shared with the generation-5 editor.
    void LePermissoesDoUsuario();
    void RestauraObjetos();
    void GravaObjetosSomenteLeitura();
    // Cancels a pending insert or edit of MainTable.
    void EncerraEdicao();
    // The save transaction: post, apply, OnCommit(0), commit; on failure rollback, back to editing.
    void GravaTransacao();
    // The delete transaction of the current row: delete, apply, OnCommit(1), commit; on failure rollback
    // and the cached changes are cancelled.
    void ExcluiTransacao(db::Query &MTable);
    // The exit handler of a focused data-aware edit runs once with its text posted, and the edit gets
    // the focus back. With `todos` the active control is cleared whatever it is (a focused control of
    // another kind exits normally) and takes the focus back afterwards when it can.
    void SaiDoControleAtivo(bool todos);
    // The close question over changed data: Yes saves, No cancels, Cancel keeps the form open.
    void PerguntaGravarAoFechar(const QString &pergunta, ui::CloseAction &action);

  private:
    std::vector<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
};

// A data grid's read-only flag (TDBGrid and descendants); false for anything else.
bool GradeSomenteLeitura(rt::Component *grade);
void DefineGradeSomenteLeitura(rt::Component *grade, bool somenteLeitura);

} // namespace framework
