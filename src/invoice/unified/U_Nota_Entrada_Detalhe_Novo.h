#pragma once
// STAND-IN for the invoice header editor TF_Nota_Entrada_Detalhe_Novo, until the full editor exists. It
// keeps the contract the list relies on: owned by the list, edits the list's Q_Nota_Entrada as its
// MainTable through the editor base (new, change, delete in the query's cached updates), the company,
// entry-date and issue-date edits the list enables or locks, the category edit locked after a post, the
// items page and the supplier-or-customer mode.
#include "framework/C_DetailGrid2.h"

namespace db {
class DataSource;
}
namespace ui {
class DBEdit;
class DBDateEdit;
class PageControl;
class TabSheet;
} // namespace ui

class TF_Nota_Entrada_Detalhe_Novo : public framework::TF_DetailGrid2 {
    RT_CLASS("TF_Nota_Entrada_Detalhe_Novo", framework::TF_DetailGrid2)
  public:
    using framework::TF_DetailGrid2::TF_DetailGrid2;

    ui::DBEdit *DBEdit5 = nullptr;  // company
    ui::SpeedButton *b_empresa = nullptr;
    ui::DBEdit *DBEdit28 = nullptr; // category
    ui::SpeedButton *b_categoria = nullptr;
    ui::DBEdit *edFornecedor = nullptr, *edNumero = nullptr, *edSerie = nullptr, *edEspecie = nullptr;
    ui::DBDateEdit *DBDateEdit1 = nullptr;   // entry date
    ui::DBDateEdit *dbDataEmissao = nullptr; // issue date
    ui::PageControl *pgInferior = nullptr;
    ui::TabSheet *TabSheetItens = nullptr;

    // Binds the edits to the list's data source.
    void DefineFonteDados(db::DataSource *ds);
    // 1: the invoice is a customer's return (customer fields); 0: supplier fields.
    void HabilitaFornecedorOuCliente(int Devolucao);
    int ModoDevolucao() const { return m_devolucao; }

  protected:
    void CreateComponents() override;

  private:
    int m_devolucao = 0;
};
