/*
 * Adapts the consult form into an export dialog. It hides the detail and print buttons, and adds a
 * format list, a path edit with a file picker and translated captions. FormCreate creates a print
 * form that does the actual export, and FormDestroy frees it. On Salvar, the base search handler
 * runs first, then the path is checked, then the query or the report is exported. Which one
 * depends on the chosen format and on which of Q_Registro or ppRelatorio the caller set.
 */
#include "framework/U_RelatorioExportar.h"

#include "framework/C_Print_Form5.h"
#include "ui/Application.h"

namespace framework {

void TF_RelatorioExportar::CreateComponents()
{
    TF_Consult_Form5::CreateComponents();
    setName(QStringLiteral("F_RelatorioExportar"));
    SetCaption(QStringLiteral("Exportar"));
    SetClientWidth(489);
    SetClientHeight(168);
    b_detalhe->SetVisible(false);
    b_imprime->SetVisible(false);

    Label1 = new ui::Label(this, this);
    Label1->setName(QStringLiteral("Label1"));
    Label1->SetBounds(16, 56, 60, 13);
    cxComboFormaExportar = new ui::ComboBox(this, this);
    cxComboFormaExportar->setName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->SetBounds(16, 72, 121, 21);
    cxComboFormaExportar->SetStyle(ui::ComboStyle::DropDownList);
    cxComboFormaExportar->SetItems(rt::StringList{QStringLiteral("Excel"), QStringLiteral("PDF")});
    Label1->SetFocusControl(cxComboFormaExportar);
    Label2 = new ui::Label(this, this);
    Label2->setName(QStringLiteral("Label2"));
    Label2->SetBounds(16, 104, 60, 13);
    caminho = new ui::Edit(this, this);
    caminho->setName(QStringLiteral("caminho"));
    caminho->SetBounds(16, 120, 425, 21);
    Label2->SetFocusControl(caminho);
    b_arquivo = new ui::SpeedButton(this, this);
    b_arquivo->setName(QStringLiteral("b_arquivo"));
    b_arquivo->SetBounds(445, 119, 23, 23);
    b_arquivo->SetCaption(QStringLiteral("..."));
    SaveDialog1 = new ui::SaveDialog(this);
    SaveDialog1->setName(QStringLiteral("SaveDialog1"));
    // The save dialog always suggests the xlsx extension. On the PDF branch the typed path is
    // first passed through CaminhoPdf.
    SaveDialog1->DefaultExt = QStringLiteral("xlsx");

    siLang_F_RelatorioExportar = CriaTradutor(this, QStringLiteral("siLang_F_RelatorioExportar"));
    // Each entry maps a component name to its texts in three languages. The empty name stands for
    // the form caption, and B_Localiza gets both a caption and a hint.
    AdicionaTraducoes(this, siLang_F_RelatorioExportar,
                      {{"", {"Exportar", "Exportar", "Export"}},
                       {"B_Localiza", {"&Salvar", "&Guardar", "&Save"}, {"Salvar", "Guardar", "Save"}},
                       {"Label1", {"Formato", "Formato", "Format"}},
                       {"Label2", {"Caminho", "Ruta", "Path"}}});
    b_arquivo->OnClick.bind(this, &TF_RelatorioExportar::b_arquivoClick);
}

TF_Print_Form5 *TF_RelatorioExportar::Impressao() const
{
    return m_impressao.get();
}

void TF_RelatorioExportar::FormCreate(rt::Component *sender)
{
    TF_Consult_Form5::FormCreate(sender);
    LigaTradutor(this, siLang_F_RelatorioExportar);
    // The application owns this form, not the dialog, so it is freed explicitly in FormDestroy.
    m_impressao = ui::Form::Create<TF_Print_Form5>(&ui::App());
}

void TF_RelatorioExportar::FormShow(rt::Component *sender)
{
    TF_Consult_Form5::FormShow(sender);
    cxComboFormaExportar->SetItemIndex(0);
}

void TF_RelatorioExportar::FormDestroy(rt::Component *sender)
{
    // The check covers a destroy that happens without FormCreate having created the print form.
    if (m_impressao) m_impressao->Free();
    TF_Consult_Form5::FormDestroy(sender);
}

void TF_RelatorioExportar::b_arquivoClick(rt::Component *)
{
    if (SaveDialog1->Execute()) caminho->SetText(SaveDialog1->FileName);
}

void TF_RelatorioExportar::B_LocalizaClick(rt::Component *sender)
{
    // The inherited handler runs even when the path is empty. The check below only stops the
    // export.
    TF_Consult_Form5::B_LocalizaClick(sender);
    if (caminho->Text().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                       ui::MsgDlgType::Information, ui::mbOK);
        caminho->SetFocus();
        return;
    }
    const QString formato = cxComboFormaExportar->Text();
    // The format is read from the combo text. When the matching source (ppRelatorio or Q_Registro)
    // is null, nothing is exported and no message is shown.
    if (formato == QLatin1String("PDF") && ppRelatorio)
        m_impressao->exportar_pdf(*ppRelatorio, CaminhoPdf(caminho->Text()));
    else if (formato == QLatin1String("Excel") && Q_Registro)
        m_impressao->exportar_excel2(*Q_Registro, caminho->Text());
}

} // namespace framework
