#pragma once
// Root of the generation-5 framework forms: the toolbar panel with a 1-px white separator as the first
// item of the toolbar.
#include "core/Language.h"
#include "framework/C_Global_Form.h"

#include <initializer_list>

namespace framework {

// A blank gap of the toolbar of the given width, placed before the control `antes` (at the end without it).
ui::ToolButton *CriaSeparador(ui::Form *form, ui::ToolBar *barra, const QString &nome, int largura, ui::Control *antes = nullptr);

// One text in the three languages of the dispatcher (Portuguese, Spanish, English).
struct Texto3 {
    const char *pt;
    const char *es;
    const char *en;
};
// Texts the translated bases share.
inline constexpr Texto3 TextoNovo{"&Novo", "&Nuevo", "&New"};
inline constexpr Texto3 TextoExclui{"&Exclui", "&Borra", "&Delete"};
inline constexpr Texto3 TextoImprime{"&Imprime", "&Imprime", "&Print"};
inline constexpr Texto3 TextoSair{"&Sair", "&Salir", "E&xit"};
inline constexpr Texto3 DicaFecharJanela{"Fechar a janela", "Cerrar la ventana", "Close the window"};
inline constexpr Texto3 DicaLocaliza{"Localiza um registro", "Localiza un registro", "Find a record"};

// A translated component: its caption and, when given, its hint.
struct Traducao {
    const char *componente; // "" for the form itself
    Texto3 caption;
    Texto3 hint{nullptr, nullptr, nullptr};
};

// The form's translation component (siLang_<form>), not yet bound to the module's dispatcher.
rt::LangTranslator *CriaTradutor(ui::Form *form, const QString &nome);
// Registers captions and hints of the form's components and gives them their Portuguese texts.
void AdicionaTraducoes(ui::Form *form, rt::LangTranslator *tradutor, std::initializer_list<Traducao> traducoes);
// Binds the translation component to the module's language dispatcher (none while the module's data
// module is absent: the texts stay Portuguese) and applies the current language. Called when the form's
// components are complete: a caption or hint that a descendant set to another text than the translated
// Portuguese one keeps the descendant's text in every language.
void LigaTradutor(ui::Form *form, rt::LangTranslator *tradutor);
// A caption or hint of a component of the form by name (empty name: the form), as the translation sets it.
QString LeTextoTraduzido(ui::Form &form, const QString &componente, const QString &propriedade);
void DefineTextoTraduzido(ui::Form &form, const QString &componente, const QString &propriedade, const QString &texto);

class TF_Global_Form5 : public ui::Form {
    RT_CLASS("TF_Global_Form5", ui::Form)
  public:
    using ui::Form::Form;

    ui::Panel *Panel_ToolBar = nullptr;
    ui::Panel *Panel_TopToolBar = nullptr;
    ui::ToolBar *ToolBar1 = nullptr;
    ui::Bevel *Bevel_Panel = nullptr;
    ui::Panel *Panel_Separator_1 = nullptr;

  protected:
    void CreateComponents() override;
};

} // namespace framework
