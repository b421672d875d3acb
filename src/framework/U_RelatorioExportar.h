#pragma once
// TF_RelatorioExportar: the export dialog of the print bases. The user picks the format (Excel or PDF)
// and the file; "&Salvar" exports the query to a spreadsheet or the report to a PDF file through a print
// base of its own.
#include "framework/C_Consult_Form5.h"
#include "framework/C_Print_Form5.h"

namespace framework {

class TF_RelatorioExportar : public TF_Consult_Form5 {
    RT_CLASS("TF_RelatorioExportar", TF_Consult_Form5)
  public:
    using TF_Consult_Form5::TF_Consult_Form5;

    ui::Label *Label1 = nullptr;
    ui::ComboBox *cxComboFormaExportar = nullptr;
    ui::Label *Label2 = nullptr;
    ui::Edit *caminho = nullptr;
    ui::SpeedButton *b_arquivo = nullptr;
    ui::SaveDialog *SaveDialog1 = nullptr;
    rt::LangTranslator *siLang_F_RelatorioExportar = nullptr;

    db::DataSet *Q_Registro = nullptr;
    report::Report *ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    // The print base that performs the exports (created with the form).
    TF_Print_Form5 *Impressao() const;

    void FormCreate(rt::Component *sender) override;
    void FormShow(rt::Component *sender) override;
    void FormDestroy(rt::Component *sender) override;
    virtual void b_arquivoClick(rt::Component *sender);
    void B_LocalizaClick(rt::Component *sender) override;

  protected:
    void CreateComponents() override;

  private:
    rt::ComponentRef<TF_Print_Form5> m_impressao;
};

} // namespace framework
