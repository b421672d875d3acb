#pragma once
// TF_Nota_Entrada_Novo: the unified incoming-invoice list. It holds the screen's one record set of invoice
// headers (Q_Nota_Entrada, cached updates through Upd_Nota_Entrada, header checks before every post),
// filters by company, entry period and state, colours the rows by state and opens the header editor for
// new, change and delete. Refused (closes itself) while the system switch of the unified screen is 0.
#include "framework/C_EntryGrid2.h"

namespace db {
class DataSet;
class DataSource;
class Query;
class UpdateSQL;
} // namespace db
namespace ui {
class CheckBox;
class DateEdit;
class DBLookupComboBox;
class Label;
class PageControl;
class Panel;
class TabSheet;
} // namespace ui
class TF_Nota_Entrada_Detalhe_Novo;
class TF_Dados_XML_Novo;

class TF_Nota_Entrada_Novo : public framework::TF_EntryGrid2 {
    RT_CLASS("TF_Nota_Entrada_Novo", framework::TF_EntryGrid2)
  public:
    using framework::TF_EntryGrid2::TF_EntryGrid2;

    ui::SpeedButton *btnLocaliza = nullptr;
    ui::Panel *Panel1 = nullptr;
    ui::DBLookupComboBox *Combo_Empresa = nullptr;
    ui::PageControl *pgPrincipal = nullptr;
    ui::TabSheet *tsNotasEntrada = nullptr, *tsImportacaoXML = nullptr, *tsMultiCte = nullptr;
    ui::Panel *pnlFiltros = nullptr;
    ui::CheckBox *CkbAbertas = nullptr, *CkbAdvertencia = nullptr, *CkbDivergentes = nullptr, *CkbCanceladas = nullptr,
                 *CkbDenegadas = nullptr, *CkbFechadas = nullptr, *ChkAgAnalise = nullptr, *ChkAnalisado = nullptr;
    ui::Label *lbPeriodo = nullptr;
    ui::DateEdit *DataInicialEd = nullptr, *DataFinalEd = nullptr;
    db::Query *Q_Nota_Entrada = nullptr;
    db::UpdateSQL *Upd_Nota_Entrada = nullptr;
    db::DataSource *DS_Nota_Entrada = nullptr;
    db::Query *Q_Empresa = nullptr;
    db::DataSource *DSEmpresa = nullptr;
    ui::DBGrid *grd_NotasEntrada = nullptr;
    TF_Nota_Entrada_Detalhe_Novo *F_Nota_Entrada_Detalhe_Novo = nullptr;
    TF_Dados_XML_Novo *F_Dados_XML_Novo = nullptr;

    void FormCreate(rt::Component *sender) override;
    void FormShow(rt::Component *sender) override;
    void FormDestroy(rt::Component *sender) override;
    void FormClose(rt::Component *sender, ui::CloseAction &action);
    void B_NovoClick(rt::Component *sender);
    void B_AlteraClick(rt::Component *sender) override;
    void B_ExcluiClick(rt::Component *sender) override;
    // Runs the search: the chosen company, the ticked states and the entry period.
    void btnLocalizaClick(rt::Component *sender);
    void Q_Nota_EntradaBeforePost(db::DataSet &dataSet);
    void Q_Nota_EntradaAfterInsert(db::DataSet &dataSet);
    void Q_Nota_EntradaBeforeDelete(db::DataSet &dataSet);
    void Q_Nota_EntradaAfterOpen(db::DataSet &dataSet);

    // The company the box shows (0 = every company).
    double EmpresaEscolhida() const;
    // Puts the company box on this company.
    void SelecionaEmpresa(double empresa);
    // False when the system switch of the unified screen is 0: show and destroy do nothing.
    bool vAtivaCadNotaEntrada = false;
    bool v_AprovacaoTituloPagar = false;
    QString v_numero_titulo;

  protected:
    void CreateComponents() override;

  private:
    ui::CheckBox *CaixaDaSituacao(const QString &situacao) const;
};

extern rt::ComponentRef<TF_Nota_Entrada_Novo> F_Nota_Entrada_Novo;
