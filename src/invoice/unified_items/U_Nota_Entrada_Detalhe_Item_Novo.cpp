// STAND-IN for the unified item editor, until the real one exists (see the header).
#include "invoice/unified_items/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Query.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo.h"
#include "ui/DBCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

// Both flags start false and nothing in this file reads or sets them.
bool vNotaImportadaXML = false;
bool vImportacaoMultiCTe = false;
rt::ComponentRef<TF_Nota_Entrada_Detalhe_Item_Novo> F_Nota_Entrada_Detalhe_Item_Novo;

// The base class builds its own components first; everything below is then laid out on the tab
// pages, and the queries are configured here but not opened.
void TF_Nota_Entrada_Detalhe_Item_Novo::CreateComponents()
{
    framework::TF_DetailGrid2::CreateComponents();
    setName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Novo"));
    SetCaption(QStringLiteral("Detalhes Item Entrada"));
    SetClientWidth(760);
    SetClientHeight(420);
    DS_Item = new db::DataSource(this);
    DS_Item->setName(QStringLiteral("DS_Item"));

    PageControl1 = new ui::PageControl(this, this);
    PageControl1->setName(QStringLiteral("PageControl1"));
    PageControl1->SetAlign(ui::Align::Client);
    TabSheet1 = new ui::TabSheet(this, PageControl1);
    TabSheet1->setName(QStringLiteral("TabSheet1"));
    TabSheet1->SetCaption(QStringLiteral("Item"));
    TS_Importacao = new ui::TabSheet(this, PageControl1);
    TS_Importacao->setName(QStringLiteral("TS_Importacao"));
    TS_Importacao->SetCaption(QStringLiteral("Importação"));

    // Shared slot counter for the edit and date helpers. Slot n goes to column n % 4 (180 px
    // apart) and row n / 4 (44 px apart). For example, n = 5 gives column 1 and row 1: the label
    // at (188, 52) and the edit at (188, 68).
    int n = 0;
    // Creates a caption label and a data edit in the next slot, then advances n. The edit gets
    // only a DataField here; its data source is set in FormShow.
    auto edit = [&](ui::DBEdit *&e, QWidget *pai, const char *nome, const char *campo, const char *rotulo) {
        auto *l = new ui::Label(this, pai);
        l->SetCaption(QString::fromUtf8(rotulo));
        l->SetBounds(8 + (n % 4) * 180, 8 + (n / 4) * 44, 170, 14);
        e = new ui::DBEdit(this, pai);
        e->setName(QString::fromLatin1(nome));
        e->SetDataField(QString::fromLatin1(campo));
        e->SetBounds(8 + (n % 4) * 180, 24 + (n / 4) * 44, 150, 21);
        ++n;
    };
    edit(DBEdit1, TabSheet1, "DBEdit1", "CODIGO_MATERIAL", "Material");
    edit(DBEdit11, TabSheet1, "DBEdit11", "CODIGO_ALMOXARIFADO", "Almoxarifado");
    edit(DBEdit18, TabSheet1, "DBEdit18", "CODIGO_NATUREZA_OPERACAO", "CFOP");
    edit(DBEdit2, TabSheet1, "DBEdit2", "QUANTIDADE", "Quantidade");
    edit(DBEdit3, TabSheet1, "DBEdit3", "VALOR_UNITARIO", "Valor Unitário");
    edit(DBEdit4, TabSheet1, "DBEdit4", "VALOR_TOTAL", "Valor Total");
    edit(DBEdit12, TabSheet1, "DBEdit12", "PERCENTUAL_DESCONTO_ITEM", "% Desconto");
    edit(DBEdit17, TabSheet1, "DBEdit17", "VALOR_DESCONTO_ITEM", "Valor Desconto");
    edit(DBEdit13, TabSheet1, "DBEdit13", "QUANTIDADE_CONVERSAO", "Qtde Conversão");
    edit(DBEdit16, TabSheet1, "DBEdit16", "REDUCAO_ICMS", "Redução ICMS");
    edit(DBEdit37, TabSheet1, "DBEdit37", "ALIQUOTA_ICMS_INTERNO", "Alíq. ICMS Interno");
    edit(edtNotaRemessa, TabSheet1, "edtNotaRemessa", "NOTA_REMESSA", "Nota Remessa");
    edit(DBEdit29, TabSheet1, "DBEdit29", "CODIGO_BEM", "Bem");
    // Places a "..." button 2 px to the right of the given control, at the same top. For DBEdit11
    // (slot 1: left 188, width 150) the button lands at left 340, top 24.
    auto botao = [&](ui::SpeedButton *&b, const char *nome, ui::Control *ao) {
        b = new ui::SpeedButton(this, TabSheet1);
        b->setName(QString::fromLatin1(nome));
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(ao->Left() + ao->Width() + 2, ao->Top(), 22, 21);
    };
    botao(b_almoxarifado, "b_almoxarifado", DBEdit11);
    botao(SpeedButton8, "SpeedButton8", DBEdit29);
    // Edit1 has no DataField, so FormShow does not bind it; it stays a plain read-only box.
    Edit1 = new ui::Edit(this, TabSheet1);
    Edit1->setName(QStringLiteral("Edit1"));
    Edit1->SetBounds(8, 260, 150, 21);
    Edit1->SetReadOnly(true);
    b_fornecedor = new ui::SpeedButton(this, TabSheet1);
    b_fornecedor->setName(QStringLiteral("b_fornecedor"));
    b_fornecedor->SetCaption(QStringLiteral("..."));
    b_fornecedor->SetBounds(160, 260, 22, 21);
    rgTipoIntermediador = new ui::RadioGroup(this, TabSheet1);
    rgTipoIntermediador->setName(QStringLiteral("rgTipoIntermediador"));
    rgTipoIntermediador->SetCaption(QStringLiteral("Intermediador"));
    rgTipoIntermediador->SetItems(rt::StringList{QStringLiteral("Sem intermediador"), QStringLiteral("Por conta própria"),
                                                 QStringLiteral("Por conta de terceiros")});
    rgTipoIntermediador->SetBounds(200, 240, 360, 44);
    // Jumps to slot 28, which is column 0 and row 7. The label lands at top 8 + 7*44 = 316 and the
    // edit at 332.
    n = 28;
    edit(DBIntermediador, TabSheet1, "DBIntermediador", "ID_INTERMEDIADOR", "Intermediador");

    PageControl2 = new ui::PageControl(this, TS_Importacao);
    PageControl2->setName(QStringLiteral("PageControl2"));
    PageControl2->SetAlign(ui::Align::Client);
    TabSheet3 = new ui::TabSheet(this, PageControl2);
    TabSheet3->setName(QStringLiteral("TabSheet3"));
    TabSheet3->SetCaption(QStringLiteral("Declaração"));
    TabSheet11 = new ui::TabSheet(this, PageControl2);
    TabSheet11->setName(QStringLiteral("TabSheet11"));
    TabSheet11->SetCaption(QStringLiteral("Valores"));
    // Each page restarts its grid at slot 0.
    n = 0;
    edit(DBEdit62, TabSheet3, "DBEdit62", "NUMERO_DI", "Número DI");
    edit(DBEdtExportador, TabSheet3, "DBEdtExportador", "ID_ENTIDADE_EXPORTADOR", "Exportador");
    edit(DBEdit66, TabSheet3, "DBEdit66", "UF_DESEMBARACO", "UF Desembaraço");
    edit(DBEdit67, TabSheet3, "DBEdit67", "LOCAL_DESEMBARACO", "Local Desembaraço");
    // Date edits use the same slot grid but have no label and are 110 px wide. They follow the
    // four edits above (n = 4), so cxDBDateEdit1 sits at (8, 68) and cxDBDateEdit2 at (188, 68).
    auto data = [&](ui::DBDateEdit *&d, const char *nome, const char *campo) {
        d = new ui::DBDateEdit(this, TabSheet3);
        d->setName(QString::fromLatin1(nome));
        d->SetDataField(QString::fromLatin1(campo));
        d->SetBounds(8 + (n % 4) * 180, 24 + (n / 4) * 44, 110, 21);
        ++n;
    };
    data(cxDBDateEdit1, "cxDBDateEdit1", "DATA_REGISTRO_DI");
    data(cxDBDateEdit2, "cxDBDateEdit2", "DATA_DESEMBARACO");
    cxDBRadioGroup2 = new ui::DBRadioGroup(this, TabSheet3);
    cxDBRadioGroup2->setName(QStringLiteral("cxDBRadioGroup2"));
    cxDBRadioGroup2->SetCaption(QStringLiteral("Tipo DI"));
    cxDBRadioGroup2->SetDataField(QStringLiteral("TIPO_DI"));
    cxDBRadioGroup2->SetItems(
        rt::StringList{QStringLiteral("Declaração de Importação"), QStringLiteral("Declaração Simplificada")});
    // The stored TIPO_DI is "0" for the first item and "1" for the second, matching by position.
    cxDBRadioGroup2->SetValues(rt::StringList{QStringLiteral("0"), QStringLiteral("1")});
    cxDBRadioGroup2->SetBounds(8, 100, 400, 44);
    n = 0;
    edit(DBEdit26, TabSheet11, "DBEdit26", "BASE_CALCULO_IMPORTACAO", "Base Importação");
    edit(DBEdit36, TabSheet11, "DBEdit36", "DESPESAS_ADUANEIRAS", "Despesas Aduaneiras");
    edit(DBEdit64, TabSheet11, "DBEdit64", "IOF", "IOF");

    PageControl4 = new ui::PageControl(this, TabSheet1);
    PageControl4->setName(QStringLiteral("PageControl4"));
    PageControl4->SetBounds(8, 300, 740, 90);
    TSICMSST = new ui::TabSheet(this, PageControl4);
    TSICMSST->setName(QStringLiteral("TSICMSST"));
    TSICMSST->SetCaption(QStringLiteral("ICMS ST"));
    // The ICMS ST page restarts its own grid. DBLookupFormatoST is placed by hand at left 548, the
    // fourth column's edit position plus 8 px.
    n = 0;
    edit(DBEditBaseST, TSICMSST, "DBEditBaseST", "BASE_CALCULO_ICMS_ST", "Base ICMS ST");
    edit(DBEditAliquotaST, TSICMSST, "DBEditAliquotaST", "ALIQUOTA_ICMS_ST", "Alíquota ICMS ST");
    edit(DBEditValorST, TSICMSST, "DBEditValorST", "VALOR_ICMS_ST", "Valor ICMS ST");
    DBLookupFormatoST = new ui::DBLookupComboBox(this, TSICMSST);
    DBLookupFormatoST->setName(QStringLiteral("DBLookupFormatoST"));
    DBLookupFormatoST->SetDataField(QStringLiteral("FORMATO_ICMS_ST_RETIDO"));
    DBLookupFormatoST->SetBounds(548, 24, 180, 21);

    // Each query is owned by the form and runs against "Data_Base". Only its SQL is set here; the
    // parameters are left for the caller to fill before opening.
    auto consulta = [this](db::Query *&q, const char *nome, const char *sql) {
        q = new db::Query(this);
        q->setName(QString::fromLatin1(nome));
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->setSql(QString::fromLatin1(sql));
    };
    consulta(Q_Categoria, "Q_Categoria",
             "SELECT C.* FROM MORVO_MAT.CATEGORIA_NOTA_ENTRADA C WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = "
             ":SEQUENCIAL_CATEGORIA_ENTRADA");
    consulta(Q_Bem, "Q_Bem", "SELECT DESCRICAO, ID_BEM FROM MORVO_FIS.BEM WHERE CODIGO_BEM = :CODIGO_BEM");
    consulta(Q_TotalLote, "Q_TotalLote",
             "SELECT SUM(QUANTIDADE) QUANTIDADE FROM MORVO_MAT.ITEM_ENTRADA_LOTE WHERE SEQUENCIAL_ITEM_ENTRADA = "
             ":SEQUENCIAL_ITEM_ENTRADA");
    consulta(Q_Objeto_Custo_Empenho, "Q_Objeto_Custo_Empenho",
             "SELECT codigo_material, codigo_almoxarifado, SEQUENCIAL_NOTA_ENTRADA FROM MORVO_MAT.ITEM_ENTRADA WHERE "
             "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    consulta(Q_SeriePlaca, "Q_SeriePlaca",
             "SELECT SEQUENCIAL_ITEM_ENTRADA FROM MORVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = "
             ":SEQUENCIAL_ITEM_ENTRADA");
}

// Every bound control is pointed at one data source over MainTable. The dynamic_cast picks out
// data-aware components. Those with an empty DataField, such as Edit1 and rgTipoIntermediador,
// stay unbound. FirstTabField is set before the base FormShow runs.
void TF_Nota_Entrada_Detalhe_Item_Novo::FormShow(rt::Component *sender)
{
    DS_Item->setDataSet(MainTable);
    for (rt::Component *c : components())
        if (auto *b = dynamic_cast<ui::FieldBinding *>(c); b && !b->DataField().isEmpty()) b->SetDataSource(DS_Item);
    FirstTabField = DBEdit1;
    framework::TF_DetailGrid2::FormShow(sender);
}

// Needs the header form open with an active MainTable; otherwise it returns false and changes
// nothing. Adds desconto_item to the discounts already saved on the invoice's other items, then
// enables the header's DBEdit8 only when that total is zero. With "S" it also writes the total to
// the header's DESCONTOS.
bool TF_Nota_Entrada_Detalhe_Item_Novo::configurarCampoDesconto(const QString &gravar_valor, double desconto_item,
                                                                double sequencial_item_entrada)
{
    TF_Nota_Entrada_Detalhe_Novo *cab = F_Nota_Entrada_Detalhe_Novo;
    if (!cab || !cab->MainTable || !cab->MainTable->active()) return false;
    db::Query &nota = *cab->MainTable;
    // A local query, created and destroyed within this call, so repeated calls share no state.
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("SELECT NVL(SUM(VALOR_DESCONTO_ITEM),0) DESCONTO FROM MORVO_MAT.ITEM_ENTRADA"
                            " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
                            "   AND (:SEQUENCIAL_ITEM_ENTRADA = 0 OR SEQUENCIAL_ITEM_ENTRADA <> :SEQUENCIAL_ITEM_ENTRADA)"));
    q.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        .setValue(nota.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->value());
    q.paramByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).setAsFloat(sequencial_item_entrada);
    q.open();
    // Example: other items hold 10 and 5 and this item brings 3, so the total is 18. NVL makes an
    // invoice with no items give 0 + desconto_item.
    const double total = q.fieldByName(QStringLiteral("DESCONTO"))->asFloat() + desconto_item;
    // An exact comparison: any nonzero total, however small, disables DBEdit8 and greys it with
    // clMenu.
    const bool livre = total == 0;
    cab->DBEdit8->SetEnabled(livre);
    cab->DBEdit8->SetColor(livre ? ui::clWindow : ui::clMenu);
    if (gravar_valor == QLatin1String("S")) {
        // The header is put into edit only when it is in neither Edit nor Insert, so an insert in
        // progress is kept. The header is not posted here.
        if (nota.state() != db::DataSetState::Edit && nota.state() != db::DataSetState::Insert) nota.edit();
        nota.fieldByName(QStringLiteral("DESCONTOS"))->setValue(total);
    }
    return true;
}

// Deletes every CIAP row of the item at once through execSQL; no data set is refreshed.
void TF_Nota_Entrada_Detalhe_Item_Novo::excluirCiapItem(double sequencialItemEntrada)
{
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("DELETE FROM MORVO_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQ"));
    q.paramByName(QStringLiteral("SEQ")).setAsFloat(sequencialItemEntrada);
    q.execSQL();
}

// The asset rules belong to the real item editor.
bool TF_Nota_Entrada_Detalhe_Item_Novo::validaSomaParcelaCIAPBem()
{
    // Always accepts, so callers never see a CIAP sum rejection from here.
    return true;
}

// Does nothing; callers can call it without effect.
void TF_Nota_Entrada_Detalhe_Item_Novo::atualizaDadosBemPatrimonio() {}

// Reports success without creating any record.
bool TF_Nota_Entrada_Detalhe_Item_Novo::GerarBem()
{
    return true;
}

// Event handlers with empty bodies: wiring them to controls has no effect.
void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario(rt::Component *) {}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Exit(rt::Component *) {}
