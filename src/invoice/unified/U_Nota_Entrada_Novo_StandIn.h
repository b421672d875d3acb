#pragma once
// STAND-IN for the unified incoming-invoice list TF_Nota_Entrada_Novo, until the unified list exists. It
// keeps the shell's contract: created through the application object into F_Nota_Entrada_Novo by the
// export Ex_F_Nota_Entrada_Novo, shown by ExibeTela, the only invoice-header record set Q_Nota_Entrada,
// and a non-modal run that frees itself when closed. It shows the session it works in (company, user,
// server date and database).
#include "core/Component.h"
#include "ui/Form.h"

namespace db {
class DataSet;
class DataSource;
class Query;
class UpdateSQL;
} // namespace db
namespace ui {
class DBGrid;
class Label;
class Panel;
} // namespace ui

class TF_Nota_Entrada_Novo : public ui::Form {
    RT_CLASS("TF_Nota_Entrada_Novo", ui::Form)
  public:
    using ui::Form::Form;

    ui::Panel *P_Cabecalho = nullptr;
    ui::Label *L_Empresa = nullptr;
    ui::Label *L_Usuario = nullptr;
    ui::Label *L_Data = nullptr;
    ui::Label *L_Aviso = nullptr;
    db::Query *Q_Nota_Entrada = nullptr;
    db::UpdateSQL *Upd_Nota_Entrada = nullptr;
    db::DataSource *DS_Nota_Entrada = nullptr;
    ui::DBGrid *grd_NotasEntrada = nullptr;

    void FormCreate(rt::Component *sender);
    void FormClose(rt::Component *sender, ui::CloseAction &action);
    // Runs the header checks before every post of a header row.
    void Q_Nota_EntradaBeforePost(db::DataSet &dataSet);
    // Defaults of a new header row.
    void Q_Nota_EntradaAfterInsert(db::DataSet &dataSet);

    // False when the system switch of the unified screen is 0: the form closes itself.
    bool vAtivaCadNotaEntrada = false;

  protected:
    void CreateComponents() override;
};

extern rt::ComponentRef<TF_Nota_Entrada_Novo> F_Nota_Entrada_Novo;
