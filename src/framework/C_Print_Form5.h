#pragma once
// TF_Print_Form5: the generation-5 print dialog base: guarded preview and print, a report preview, and
// the exports of a query to a spreadsheet (XLSX) and of a report to a PDF file.
#include "framework/C_Global_Form5.h"
#include "framework/C_Print_Form.h"
#include "ui/Dialogs.h"

namespace db {
class DataSet;
}
namespace report {
class Report;
}

namespace framework {

// The PDF file of a typed path: ".pdf" appended unless the path already ends with it (any case).
QString CaminhoPdf(const QString &caminho);

class TF_Print_Form5 : public TF_Global_Form5 {
    RT_CLASS("TF_Print_Form5", TF_Global_Form5)
  public:
    using TF_Global_Form5::TF_Global_Form5;

    ui::SpeedButton *B_Visualiza = nullptr;
    ui::SpeedButton *B_Imprime = nullptr;
    ui::SpeedButton *B_Exportar = nullptr;
    ui::SpeedButton *B_Envia = nullptr;
    ui::SpeedButton *B_Sair = nullptr;
    ui::ToolButton *ToolButton1 = nullptr;
    ui::PrintDialog *PrintDialog1 = nullptr;
    rt::LangTranslator *siLang_F_Print_Form5 = nullptr;

    virtual void FormCreate(rt::Component *sender);
    virtual void FormShow(rt::Component *) {}
    virtual void FormKeyPress(rt::Component *sender, QChar &key);
    virtual void B_SairClick(rt::Component *sender);
    virtual void ToolButton6Click(rt::Component *sender);
    virtual void B_ConfiguraClick(rt::Component *sender);
    virtual void B_VisualizaClick(rt::Component *) {}
    virtual void B_ImprimeClick(rt::Component *) {}

    void Preview(rt::Component *sender, report::Report *relatorio);
    // Every field of every row to an XLSX file; every failure shows one fixed message.
    void exportar_excel2(db::DataSet &Q_Registro, const QString &caminho);
    // Asks before overwriting; then the spreadsheet of every field (the column count is not applied).
    void exportar_excel(db::DataSet &Q_Registro, const QString &caminho, int NumeroTotalColunas);
    // Asks before overwriting; the report's pages to a PDF file. Failures rise to the caller.
    void exportar_pdf(report::Report &ppRelatorio, const QString &caminho);
    // The export dialog (TF_RelatorioExportar) over the query and the report, shown modally and freed.
    void exportar_relatorio(db::DataSet *Q_Registro, report::Report *ppRelatorio, int NumeroTotalColunas);

  protected:
    void CreateComponents() override;

  private:
    void VisualizaProtegido(rt::Component *sender);
    void ImprimeProtegido(rt::Component *sender);
    bool SobrescreveArquivo(const QString &caminho);
    void AbrePlanilha(const QString &arquivo);
    bool BotaoClicado = false;
    ui::NotifyEvent EventoVisualizaFilho, EventoImprimeFilho;
};

} // namespace framework
