/*
 * Extends the single form with a toolbar of search, details, print and chart buttons and a
 * separator, each placed from B_Sair's position, plus their three-language captions and hints. The
 * base's CreateComponents must run first, because it provides ToolBar1 and B_Sair. The translator
 * built here is only connected in FormCreate, after the base's own creation work. Of the new
 * buttons, only the search button gets a handler, and that handler only clears the focus. A title
 * click sorts the grid through OrdenaColuna5 using the editor's title.
 */
#include "framework/C_Consult_Form5.h"

#include "framework/C_EntryGrid5.h"

namespace framework {

void TF_Consult_Form5::CreateComponents()
{
    TF_Single_Form5::CreateComponents();
    setName(QStringLiteral("F_Consult_Form5"));
    SetCaption(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Each button starts at B_Sair's current left before ToolBar1 arranges it, so all four are
    // positioned starting from the exit button.
    auto botao = [this](const char *nome) {
        ui::SpeedButton *b = CriaBotao(this, ToolBar1, QLatin1String(nome), QString(), QString(), 65, 26, true);
        b->SetLeft(B_Sair->Left());
        ToolBar1->Arrange(b);
        return b;
    };
    B_Localiza = botao("B_Localiza");
    b_detalhe = botao("b_detalhe");
    b_imprime = botao("b_imprime");
    b_grafico = botao("b_grafico");
    // The chart button is created and translated but hidden; a descendant has to show it.
    b_grafico->SetVisible(false);
    ToolButton1 = CriaDivisor(this, ToolBar1, QStringLiteral("ToolButton1"));
    ToolButton1->SetLeft(B_Sair->Left());
    ToolBar1->Arrange(ToolButton1);
    PrintDialog1 = new ui::PrintDialog(this);
    PrintDialog1->setName(QStringLiteral("PrintDialog1"));

    siLang_F_Consult_Form5 = CriaTradutor(this, QStringLiteral("siLang_F_Consult_Form5"));
    // Entries are matched by component name, so each name must equal one given to CriaBotao above;
    // Sair1 gets only a caption.
    AdicionaTraducoes(this, siLang_F_Consult_Form5,
                      {{"B_Localiza", {"&Localizar", "&Localizar", "&Find"}, DicaLocaliza},
                       {"b_detalhe",
                        {"&Detalhes", "&Detalles", "&Details"},
                        {"Exibir detalhes do item selecionado", "Mostrar detalles del ítem seleccionado",
                         "Show the details of the selected item"}},
                       {"b_imprime",
                        TextoImprime,
                        {"Imprimir os dados da consulta", "Imprimir los datos de la consulta", "Print the data of the query"}},
                       {"b_grafico",
                        {"&Gráfico", "&Gráfico", "&Chart"},
                        {"Exibir o gráfico da consulta", "Mostrar el gráfico de la consulta", "Show the chart of the query"}},
                       {"B_Sair", TextoSair, {"Fechar a tela", "Cerrar la ventana", "Close the window"}},
                       {"Sair1", TextoSair}});
    // Binding through the virtual member pointer means an override in a descendant is the one that
    // runs on click.
    B_Localiza->OnClick.bind(this, &TF_Consult_Form5::B_LocalizaClick);
}

void TF_Consult_Form5::FormCreate(rt::Component *sender)
{
    TF_Single_Form5::FormCreate(sender);
    // Connected only after the base's FormCreate, once the form's components exist.
    LigaTradutor(this, siLang_F_Consult_Form5);
}

void TF_Consult_Form5::B_LocalizaClick(rt::Component *)
{
    // Dropping the focus makes the focused control exit, so text still typed in an edit is posted
    // before anything searches with it.
    SetActiveControl(nullptr);
}

void TF_Consult_Form5::CliqueTitulo(ui::DBGridColumn *Column)
{
    OrdenaColuna5(Column, QString(), TituloEditor);
}

} // namespace framework
