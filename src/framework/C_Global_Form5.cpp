/*
 * Builds the generation-5 root form and the translation helpers the generation-5 bases use.
 * CreateComponents sets a 398×210 centered frame with a white font, mounts the shared toolbar and
 * places a 1-px white panel as the toolbar's first item. Translation works by component name:
 * AdicionaTraducoes registers Caption and Hint texts with a rt::LangTranslator and applies the
 * Portuguese one at once. LigaTradutor, called once the components are complete, records which of
 * those properties a descendant changed, installs an applier that skips them and attaches the
 * module's dispatcher. LeTextoTraduzido and DefineTextoTraduzido read and write one caption or
 * hint.
 */
#include "framework/C_Global_Form5.h"

#include "services/U_DataModule_Library.h"
#include "ui/ExtCtrls.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

#include <map>
#include <memory>
#include <set>

namespace framework {

void TF_Global_Form5::CreateComponents()
{
    // Calls ui::Form directly, not TF_Global_Form, because this root is a separate hierarchy that
    // builds its own toolbar panel.
    ui::Form::CreateComponents();
    setName(QStringLiteral("F_Global_Form5"));
    SetCaption(QStringLiteral("<Inserir um Título>"));
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientWidth(398);
    SetClientHeight(210);
    ui::Font f = GetFont();
    f.color = ui::clWhite;
    SetFont(f);
    MontaPainelFerramentas(this, 70, 26);
    // Its parent is ToolBar1, so this must follow MontaPainelFerramentas; arranged first at left
    // 0, it makes later CriaBotao calls start at x = 1.
    Panel_Separator_1 = new ui::Panel(this, ToolBar1);
    Panel_Separator_1->setName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->SetBounds(0, 0, 1, 26);
    Panel_Separator_1->SetBevelOuter(ui::BevelCut::None);
    Panel_Separator_1->SetColor(ui::clWhite);
    ToolBar1->Arrange(Panel_Separator_1);
}

} // namespace framework

// --- translation -----------------------------------------------------------------------------------------

namespace framework {

namespace {

// Recursion over a list of types; the empty case ends it with false, meaning the component is none
// of the listed classes.
template <class... T> struct Legendas;
template <> struct Legendas<> {
    static bool le(rt::Component *, QString &) { return false; }
    static bool define(rt::Component *, const QString &) { return false; }
};
// The caption of the first of the control classes that the component is.
template <class C, class... R> struct Legendas<C, R...> {
    static bool le(rt::Component *c, QString &texto)
    {
        // The first listed class that the component is wins, so ComLegenda's order decides which
        // Caption is used when one listed class derives from another.
        if (auto *x = dynamic_cast<C *>(c)) {
            texto = x->Caption();
            return true;
        }
        return Legendas<R...>::le(c, texto);
    }
    static bool define(rt::Component *c, const QString &texto)
    {
        if (auto *x = dynamic_cast<C *>(c)) {
            x->SetCaption(texto);
            return true;
        }
        return Legendas<R...>::define(c, texto);
    }
};
using ComLegenda = Legendas<ui::SpeedButton, ui::ToolButton, ui::MenuItem, ui::Label, ui::Form, ui::TabSheet>;

// An empty name or the form's own name (in any case) selects the form; any other name is looked up
// among the form's components and may give null.
rt::Component *componenteDe(ui::Form &form, const QString &nome)
{
    if (nome.isEmpty() || nome.compare(form.name(), Qt::CaseInsensitive) == 0) return &form;
    return form.findComponent(nome);
}

bool ehDica(const QString &propriedade)
{
    // The comparison ignores case; any property other than Hint is treated as a caption.
    return propriedade.compare(QLatin1String("Hint"), Qt::CaseInsensitive) == 0;
}

QString texto(const char *t)
{
    // A null pointer, as in a Traducao without a hint, becomes an empty string.
    return t ? QString::fromUtf8(t) : QString();
}

} // namespace

QString LeTextoTraduzido(ui::Form &form, const QString &componente, const QString &propriedade)
{
    rt::Component *c = componenteDe(form, componente);
    QString t;
    if (!c) return t;
    // Hints are tried on a menu item before a control; a component that is neither reads as empty.
    if (ehDica(propriedade)) {
        if (auto *m = dynamic_cast<ui::MenuItem *>(c)) return m->Hint();
        if (auto *w = dynamic_cast<ui::Control *>(c)) return w->Hint();
        return t;
    }
    // The result flag is ignored: a component outside ComLegenda's classes reads as an empty
    // caption.
    ComLegenda::le(c, t);
    return t;
}

void DefineTextoTraduzido(ui::Form &form, const QString &componente, const QString &propriedade, const QString &texto)
{
    rt::Component *c = componenteDe(form, componente);
    if (!c) return;
    if (ehDica(propriedade)) {
        if (auto *m = dynamic_cast<ui::MenuItem *>(c))
            m->SetHint(texto);
        else if (auto *w = dynamic_cast<ui::Control *>(c))
            w->SetHint(texto);
        return;
    }
    // Does nothing for a component outside ComLegenda's classes or a missing component.
    ComLegenda::define(c, texto);
}

ui::ToolButton *CriaSeparador(ui::Form *form, ui::ToolBar *barra, const QString &nome, int largura, ui::Control *antes)
{
    // Built as an 8-px divider at the bar's end, then turned into a separator of the requested
    // width.
    ui::ToolButton *s = CriaDivisor(form, barra, nome);
    s->SetStyle(ui::ToolButtonStyle::Separator);
    s->SetWidth(largura);
    // With antes, the separator takes that control's left before being arranged; without it, the
    // separator stays at the bar's end.
    if (antes) s->SetLeft(antes->Left());
    barra->Arrange(s);
    return s;
}

rt::LangTranslator *CriaTradutor(ui::Form *form, const QString &nome)
{
    // Created unbound; LigaTradutor attaches it to the dispatcher once the form's components are
    // complete.
    auto *t = new rt::LangTranslator(form);
    t->setName(nome);
    return t;
}

void AdicionaTraducoes(ui::Form *form, rt::LangTranslator *tradutor, std::initializer_list<Traducao> traducoes)
{
    for (const Traducao &t : traducoes) {
        const QString nome = QString::fromUtf8(t.componente);
        // Texts are stored as Portuguese, Spanish, English; LigaTradutor reads index 0 as the
        // Portuguese baseline.
        tradutor->addProperty(nome, QStringLiteral("Caption"), {texto(t.caption.pt), texto(t.caption.es), texto(t.caption.en)});
        // Applied immediately, so the form shows Portuguese before LigaTradutor runs and stays
        // Portuguese when there is no dispatcher.
        DefineTextoTraduzido(*form, nome, QStringLiteral("Caption"), texto(t.caption.pt));
        // A null Portuguese hint means no hint, so the Spanish and English hints are not
        // registered either.
        if (!t.hint.pt) continue;
        tradutor->addProperty(nome, QStringLiteral("Hint"), {texto(t.hint.pt), texto(t.hint.es), texto(t.hint.en)});
        DefineTextoTraduzido(*form, nome, QStringLiteral("Hint"), texto(t.hint.pt));
        // Only controls get hint display turned on here; menu items are left as they are.
        if (auto *c = dynamic_cast<ui::Control *>(componenteDe(*form, nome))) c->SetShowHint(true);
    }
}

void LigaTradutor(ui::Form *form, rt::LangTranslator *tradutor)
{
    // the last registration of a property is the one that counts
    std::map<std::pair<QString, QString>, QString> portugues;
    // Later registrations overwrite earlier ones in the map; two Caption entries for B_Sair leave
    // the second one's Portuguese as the baseline.
    for (const rt::LangTranslator::Property &p : tradutor->properties())
        portugues[{p.component, p.property}] = p.texts[0];
    // Held by a shared pointer so the applier lambda keeps the set alive after this function
    // returns.
    auto proprios = std::make_shared<std::set<std::pair<QString, QString>>>();
    for (const auto &[chave, pt] : portugues)
        if (componenteDe(*form, chave.first) && LeTextoTraduzido(*form, chave.first, chave.second) != pt) proprios->insert(chave);
    tradutor->applier = [form, proprios](const QString &componente, const QString &propriedade, const QString &t) {
        // Writes through the raw form pointer each time the translator applies a language,
        // skipping the descendant's own properties.
        if (!proprios->count({componente, propriedade})) DefineTextoTraduzido(*form, componente, propriedade, t);
    };
    // Without the data module there is no dispatcher, and the Portuguese texts set by
    // AdicionaTraducoes stay.
    tradutor->setDispatcher(DataModule_Library ? DataModule_Library->siLangDispatcher_Main : nullptr);
}

} // namespace framework
