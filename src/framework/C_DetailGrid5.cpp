/*
 * Generation-5 record editor on top of the generation-2 base. It restyles the toolbar and replaces
 * the base's fixed Portuguese texts with a translator, whose IDS_0 and IDS_1 strings are the
 * delete and close questions. Before saving, closing with an open edit, or inserting, it makes
 * whatever control is focused exit. Grava itself then runs only the save transaction. Unlike the
 * base, ConsultaRegistro restores the exact enabled states it found, and ExcluiRegistro can skip
 * the question and take a given answer instead.
 */
#include "framework/C_DetailGrid5.h"

#include "framework/C_EntryGrid5.h"
#include "ui/Application.h"

namespace framework {

void TF_DetailGrid5::CreateComponents()
{
    TF_DetailGrid2::CreateComponents();
    setName(QStringLiteral("F_DetailGrid5"));
    SetCaption(QStringLiteral("F_DetailGrid5"));
    SetBorderStyle(ui::BorderStyle::Single);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    ui::Font f = GetFont();
    f.color = ui::clBlack;
    SetFont(f);
    // Buttons narrowed to 65 from the base's 76, with the glyph above the caption.
    ToolBar1->SetButtonWidth(65);
    for (ui::SpeedButton *b : {B_Novo, B_Grava, B_Sair}) {
        b->SetWidth(65);
        b->SetLayout(ui::ButtonLayout::GlyphTop);
    }
    Template_Separator1 = CriaSeparador(this, ToolBar1, QStringLiteral("Template_Separator1"), 5, B_Novo);
    Template_Separator2 = CriaDivisor(this, ToolBar1, QStringLiteral("Template_Separator2"));
    Template_Separator2->SetLeft(B_Sair->Left());
    ToolBar1->Arrange(Template_Separator2);
    // Enter on its own now triggers Modifica1, replacing the base's Alt+Return.
    Modifica1->SetShortCut(QKeySequence(Qt::Key_Return));

    siLang_F_DetailGrid5 = CriaTradutor(this, QStringLiteral("siLang_F_DetailGrid5"));
    // These strings are looked up by key at run time; ExcluiRegistro and FormClose fail to find
    // their text if the keys here change.
    siLang_F_DetailGrid5->addString(QStringLiteral("IDS_0"),
                                    {QStringLiteral("Deseja excluir registro?"), QStringLiteral("Desea borrar el registro?"),
                                     QStringLiteral("Do you delete record?")});
    siLang_F_DetailGrid5->addString(QStringLiteral("IDS_1"),
                                    {QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                     QStringLiteral("Desea gravar el registro?"), QStringLiteral("Do you save record?")});
    AdicionaTraducoes(
        this, siLang_F_DetailGrid5,
        {{"B_Novo", TextoNovo, {"Gravar e inserir um registro", "Grabar e insertar un registro", "Save and insert a record"}},
         {"B_Grava",
          {"&Grava", "&Graba", "&Save"},
          {"Gravar e fechar a tela", "Grabar y cerrar la ventana", "Save and close the window"}},
         {"B_Sair", TextoSair, DicaFecharJanela},
         {"Novo1", TextoNovo},
         {"Grava1", {"&Grava", "&Graba", "&Save"}},
         {"Sair1", TextoSair},
         {"Adiciona1", {"&Adiciona", "&Agrega", "&Add"}},
         {"Modifica1", {"&Modifica", "&Modifica", "&Modify"}},
         {"Exclui1", TextoExclui}});
}

// --- entry operations ------------------------------------------------------------------------------------

void TF_DetailGrid5::NovoRegistro(db::Query &MTable)
{
    MainTable = &MTable;
    TF_DetailGrid2::NovoRegistro(MTable);
}

void TF_DetailGrid5::ExcluiRegistro(db::Query &MTable, bool Pergunta, int Retorno)
{
    // With Pergunta false the caller's Retorno acts as the answer: ui::mrYes deletes without a
    // dialog, and any other value returns at once.
    const int resposta = Pergunta ? ui::MessageDlg(siLang_F_DetailGrid5->getText(QStringLiteral("IDS_0")),
                                                   ui::MsgDlgType::Confirmation, ui::mbYesNo)
                                  : Retorno;
    if (resposta != ui::mrYes) return;
    ExcluiTransacao(MTable);
}

void TF_DetailGrid5::ConsultaRegistro(db::Query &MTable)
{
    MainTable = &MTable;
    // The current states are saved because read-only mode or a descendant may already have
    // disabled some of these controls.
    const bool grava = B_Grava->Enabled(), novo = B_Novo->Enabled();
    const bool grava1 = Grava1->Enabled(), novo1 = Novo1->Enabled();
    B_Grava->SetEnabled(false);
    B_Novo->SetEnabled(false);
    Grava1->SetEnabled(false);
    Novo1->SetEnabled(false);
    struct Devolve {
        TF_DetailGrid5 *f;
        bool grava, novo, grava1, novo1;
        // The destructor puts back the saved states when ShowModal returns and also when it
        // throws.
        ~Devolve()
        {
            f->B_Grava->SetEnabled(grava);
            f->B_Novo->SetEnabled(novo);
            f->Grava1->SetEnabled(grava1);
            f->Novo1->SetEnabled(novo1);
        }
    } devolve{this, grava, novo, grava1, novo1};
    ShowModal();
}

// --- operations ------------------------------------------------------------------------------------------

void TF_DetailGrid5::Novo()
{
    TF_DetailGrid2::Novo();
}

void TF_DetailGrid5::Grava()
{
    // Leaves out the base's exit step; the handlers below run ExecutaOnExit themselves before
    // calling Grava.
    GravaTransacao();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    SaiDoControleAtivo(true);
}

void TF_DetailGrid5::CliqueTitulo(ui::DBGridColumn *Column)
{
    OrdenaColuna5(Column, QString(), TituloEditor);
}

// --- handlers --------------------------------------------------------------------------------------------

void TF_DetailGrid5::B_NovoClick(rt::Component *sender)
{
    // Exits the focused control first so its value is saved, then saves, inserts a new record and
    // runs OnShow to reset the form.
    ExecutaOnExit();
    Grava();
    Novo();
    OnShow(sender);
}

void TF_DetailGrid5::B_GravaClick(rt::Component *)
{
    // Close is reached only when the save did not throw.
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::FormShow(rt::Component *)
{
    // Unlike the base, there is no Enabled check and no catch, so an error while setting the focus
    // propagates.
    if (FirstTabField && FirstTabField->CanFocus()) SetActiveControl(FirstTabField);
}

void TF_DetailGrid5::FormCreate(rt::Component *sender)
{
    TF_DetailGrid2::FormCreate(sender);
    // Takes whatever control is active once creation finishes as the field to focus on every show.
    FirstTabField = ActiveControl();
    LigaTradutor(this, siLang_F_DetailGrid5);
}

void TF_DetailGrid5::FormClose(rt::Component *, ui::CloseAction &action)
{
    if (!MainTable || NO_Update) return;
    const db::DataSetState s = MainTable->state();
    // An open insert or edit has its focused control exit first, so RegistroAlterado in the close
    // question sees the last value typed.
    if (s == db::DataSetState::Insert || s == db::DataSetState::Edit) ExecutaOnExit();
    PerguntaGravarAoFechar(siLang_F_DetailGrid5->getText(QStringLiteral("IDS_1")), action);
}

} // namespace framework
