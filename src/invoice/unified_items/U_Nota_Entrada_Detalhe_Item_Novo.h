#pragma once
// STAND-IN for the unified item editor TF_Nota_Entrada_Detalhe_Item_Novo, until the real one exists. It
// keeps the contract the header editor relies on: a record editor on the header editor's Q_Item_Entrada
// (the header editor opens it with NovoRegistro and AlteraRegistro), the controls and datasets the header
// editor sets or reads, the discount set-up of the header (configurarCampoDesconto, complete), and the
// two unit globals of the unified imports.
#include "framework/C_DetailGrid2.h"

#include <QString>

namespace db {
class DataSource;
class Query;
} // namespace db
namespace ui {
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DBDateEdit;
class Edit;
class Label;
class PageControl;
class RadioGroup;
class TabSheet;
} // namespace ui

// True while an invoice just created by a unified import form is being completed.
extern bool vNotaImportadaXML;
// True while the unified list's Multi CT-e import runs.
extern bool vImportacaoMultiCTe;

class TF_Nota_Entrada_Detalhe_Item_Novo : public framework::TF_DetailGrid2 {
    RT_CLASS("TF_Nota_Entrada_Detalhe_Item_Novo", framework::TF_DetailGrid2)
  public:
    using framework::TF_DetailGrid2::TF_DetailGrid2;

    ui::SpeedButton *b_fornecedor = nullptr;
    ui::Edit *Edit1 = nullptr;      // the row's Codigo_Material_Fornecedor
    ui::DBEdit *DBEdit1 = nullptr;  // CODIGO_MATERIAL
    ui::DBEdit *DBEdit11 = nullptr; // CODIGO_ALMOXARIFADO
    ui::SpeedButton *b_almoxarifado = nullptr;
    ui::DBEdit *DBEdit18 = nullptr;       // CODIGO_NATUREZA_OPERACAO
    ui::DBEdit *DBEdit2 = nullptr;        // QUANTIDADE
    ui::DBEdit *DBEdit3 = nullptr;        // VALOR_UNITARIO
    ui::DBEdit *DBEdit4 = nullptr;        // VALOR_TOTAL
    ui::DBEdit *DBEdit12 = nullptr;       // PERCENTUAL_DESCONTO_ITEM
    ui::DBEdit *DBEdit17 = nullptr;       // VALOR_DESCONTO_ITEM
    ui::DBEdit *DBEdit13 = nullptr;       // QUANTIDADE_CONVERSAO
    ui::DBEdit *DBEdit16 = nullptr;       // REDUCAO_ICMS
    ui::DBEdit *DBEdit37 = nullptr;       // ALIQUOTA_ICMS_INTERNO
    ui::DBEdit *edtNotaRemessa = nullptr; // NOTA_REMESSA
    ui::DBEdit *DBEdit29 = nullptr;       // CODIGO_BEM
    ui::SpeedButton *SpeedButton8 = nullptr;
    ui::RadioGroup *rgTipoIntermediador = nullptr;
    ui::DBEdit *DBIntermediador = nullptr;
    ui::PageControl *PageControl1 = nullptr;
    ui::TabSheet *TabSheet1 = nullptr, *TS_Importacao = nullptr;
    ui::PageControl *PageControl2 = nullptr;
    ui::TabSheet *TabSheet3 = nullptr, *TabSheet11 = nullptr;
    ui::DBRadioGroup *cxDBRadioGroup2 = nullptr; // TIPO_DI
    ui::DBEdit *DBEdit62 = nullptr;              // NUMERO_DI
    ui::DBDateEdit *cxDBDateEdit1 = nullptr;     // DATA_REGISTRO_DI
    ui::DBEdit *DBEdtExportador = nullptr;       // ID_ENTIDADE_EXPORTADOR
    ui::DBEdit *DBEdit66 = nullptr;              // UF_DESEMBARACO
    ui::DBEdit *DBEdit67 = nullptr;              // LOCAL_DESEMBARACO
    ui::DBDateEdit *cxDBDateEdit2 = nullptr;     // DATA_DESEMBARACO
    ui::DBEdit *DBEdit26 = nullptr;              // BASE_CALCULO_IMPORTACAO
    ui::DBEdit *DBEdit36 = nullptr;              // DESPESAS_ADUANEIRAS
    ui::DBEdit *DBEdit64 = nullptr;              // IOF
    ui::PageControl *PageControl4 = nullptr;
    ui::TabSheet *TSICMSST = nullptr;
    ui::DBEdit *DBEditBaseST = nullptr, *DBEditAliquotaST = nullptr, *DBEditValorST = nullptr;
    ui::DBLookupComboBox *DBLookupFormatoST = nullptr; // FORMATO_ICMS_ST_RETIDO

    db::DataSource *DS_Item = nullptr;
    db::Query *Q_Categoria = nullptr, *Q_Bem = nullptr, *Q_TotalLote = nullptr, *Q_Objeto_Custo_Empenho = nullptr,
              *Q_SeriePlaca = nullptr;

    int controle_patrimonial = 0;
    QString vOperacaoControlePatrimonial;
    bool ClickAdiciona = false;

    // Sums the item discounts of the header editor's invoice other than this item (all items for key 0);
    // the header's discount edit is enabled exactly when that sum plus desconto_item is 0; with
    // gravar_valor "S" the sum plus desconto_item goes into the header's DESCONTOS.
    bool configurarCampoDesconto(const QString &gravar_valor, double desconto_item, double sequencial_item_entrada);
    void excluirCiapItem(double sequencialItemEntrada);
    bool validaSomaParcelaCIAPBem();
    void atualizaDadosBemPatrimonio();
    bool GerarBem();
    void Valor_Unitario(rt::Component *sender);
    void DBEdit18Exit(rt::Component *sender);

    void FormShow(rt::Component *sender) override;

  protected:
    void CreateComponents() override;
};

extern rt::ComponentRef<TF_Nota_Entrada_Detalhe_Item_Novo> F_Nota_Entrada_Detalhe_Item_Novo;
