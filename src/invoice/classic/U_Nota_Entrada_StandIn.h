#pragma once
// STAND-IN for the classic incoming-invoice list TF_Nota_Entrada, until the classic screen exists. It
// keeps the contract the shell and the dialogs rely on: created through the application object into
// F_Nota_Entrada by the export executa_nota_entrada, shown by ExibeTela, Q_Nota_Entrada with the fields
// SEQUENCIAL_NOTA_ENTRADA, CGC_FORNECEDOR and CODIGO_EMPRESA, and a non-modal run that frees itself
// when closed.
#include "core/Component.h"
#include "ui/Form.h"

namespace db {
class Query;
}
namespace ui {
class Label;
}

class TF_Nota_Entrada : public ui::Form {
    RT_CLASS("TF_Nota_Entrada", ui::Form)
  public:
    using ui::Form::Form;

    db::Query *Q_Nota_Entrada = nullptr;
    ui::Label *L_Aviso = nullptr;

    void FormCreate(rt::Component *sender);
    void FormClose(rt::Component *sender, ui::CloseAction &action);

  protected:
    void CreateComponents() override;
};

extern rt::ComponentRef<TF_Nota_Entrada> F_Nota_Entrada;
