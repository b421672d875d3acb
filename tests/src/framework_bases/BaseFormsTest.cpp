// Base forms: captions, toolbar sizes, Esc through the descendant's close handler, Enter per base, the
// OK/Cancel dialog bases' modal results.
#include "framework/C_Filter.h"
#include "framework/C_Filter5.h"
#include "framework/C_Form.h"
#include "framework/C_Form5.h"
#include "framework/C_Global_Form5.h"

#include "../../runtime/ui/UiTestSupport.h"

using namespace uitest;
using namespace framework;

namespace {

// A descendant of any base with two edits around a memo, logging its own close handler.
template <class Base>
class TF_Teste : public Base {
    // The OnModal scripts below look up the class name TF_Teste, and it stays the same whatever
    // Base is used.
    RT_CLASS("TF_Teste", Base)
public:
    using Base::Base;
    ui::Edit *E1 = nullptr, *E2 = nullptr;
    ui::Memo *M1 = nullptr;
    QStringList log;
    // Optional hook that E1's OnExit calls. Tests set it to count exits or to throw rt::Abort to
    // refuse leaving E1; when it is empty, leaving E1 does nothing extra.
    std::function<void()> saidaE1;

protected:
    // The base runs first so its toolbar and menu exist. The controls are then made in the order
    // E1, M1, E2, at tops 50, 80 and 150, which is the order the Enter tests expect the focus to
    // follow.
    void CreateComponents() override
    {
        Base::CreateComponents();
        this->SetClientWidth(400);
        this->SetClientHeight(220);
        E1 = edit(QStringLiteral("E1"), 50);
        M1 = new ui::Memo(this, this);
        M1->setName(QStringLiteral("M1"));
        M1->SetBounds(10, 80, 200, 60);
        E2 = edit(QStringLiteral("E2"), 150);
        // The lambda reads saidaE1 at exit time, so a hook set after the form is built still runs.
        E1->OnExit.set([this](rt::Component *) {
            if (saidaE1) saidaE1();
        });
    }

private:
    // Builds a 120x22 edit at left 10 with the given name and top, passing the form as both
    // constructor arguments.
    ui::Edit *edit(const QString &name, int top)
    {
        auto *e = new ui::Edit(this, this);
        e->setName(name);
        e->SetBounds(10, top, 120, 22);
        return e;
    }
};

class TF_TesteSingle : public TF_Teste<TF_Single_Form> {
    RT_CLASS("TF_TesteSingle", TF_Teste<TF_Single_Form>)
public:
    using TF_Teste<TF_Single_Form>::TF_Teste;
    // Logs before delegating, so the Esc test can prove this override ran. The test expects the
    // form hidden afterwards, and that comes from the base call.
    void B_SairClick(rt::Component *sender) override
    {
        log << QStringLiteral("B_SairClick da tela");
        TF_Single_Form::B_SairClick(sender);
    }
};

class BaseForms : public ScriptedUi {
protected:
    // Creates and shows the form, then processes pending messages so activation finishes before
    // the check. If the form did not become the active window, the expectation fails but the form
    // is still returned.
    template <class T>
    T *aberto()
    {
        T *f = make<T>();
        f->Show();
        ui::App().ProcessMessages();
        EXPECT_TRUE(f->isActiveWindow());
        return f;
    }
};

TEST_F(BaseForms, ResourcesOfEachBase)
{
    struct Caso {
        ui::Form *form;
        QString caption, nome;
        int largura, altura;
    };
    auto *g = make<TF_Global_Form>();
    auto *g5 = make<TF_Global_Form5>();
    auto *fi = make<TFilter>();
    auto *fi5 = make<TFilter5>();
    // Each row gives the expected caption, object name and client size of one base.
    const Caso casos[] = {{g, "<Inserir um Título>", "F_Global_Form", 400, 212},
                          {g5, "<Inserir um Título>", "F_Global_Form5", 398, 210},
                          {fi, "Filter", "Filter", 356, 148},
                          {fi5, "Filter5", "Filter5", 405, 187}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        EXPECT_EQ(c.form->Caption(), c.caption);
        EXPECT_EQ(c.form->name(), c.nome);
        EXPECT_EQ(c.form->ClientWidth(), c.largura);
        EXPECT_EQ(c.form->ClientHeight(), c.altura);
        auto *painel = c.form->find<ui::Panel>(QStringLiteral("Panel_ToolBar"));
        // An ASSERT inside this loop leaves the whole test body, so the bases after a failing one
        // are not checked.
        ASSERT_TRUE(painel);
        EXPECT_EQ(painel->Height(), 37);
        EXPECT_EQ(c.form->find<ui::Panel>(QStringLiteral("Panel_TopToolBar"))->Height(), 5);
        EXPECT_EQ(c.form->find<ui::ToolBar>(QStringLiteral("ToolBar1"))->Height(), 30);
        EXPECT_EQ(c.form->find<ui::Bevel>(QStringLiteral("Bevel_Panel"))->Height(), 3);
    }
    EXPECT_TRUE(g5->Panel_Separator_1);
    EXPECT_EQ(g5->Panel_Separator_1->Width(), 1);
    EXPECT_EQ(fi->B_OK->Caption(), "&OK");
    EXPECT_EQ(fi->B_Cancela->Caption(), "&Cancela");
    EXPECT_EQ(fi->B_OK->Width(), 76);
    EXPECT_EQ(fi5->SpeedButton2->Caption(), "&OK");
    EXPECT_EQ(fi5->SpeedButton1->Caption(), "&Cancela");

    // The two single-form bases are checked for their exit button and menu item rather than
    // through the shared table.
    auto *s = make<TF_Single_Form>();
    auto *s5 = make<TF_Single_Form5>();
    EXPECT_TRUE(s->KeyPreview());
    EXPECT_EQ(s->B_Sair->Caption(), "&Sair");
    EXPECT_EQ(s->B_Sair->Hint(), "Cerra la pantalla");
    EXPECT_EQ(s->B_Sair->Width(), 80);
    EXPECT_EQ(s->Sair1->Caption(), "&Salir");
    // The Esc test below expects Esc to reach the descendant's B_SairClick.
    EXPECT_EQ(s->Sair1->ShortCut(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(s5->B_Sair->Hint(), "Fechar a tela");
    EXPECT_EQ(s5->B_Sair->Width(), 65);
    EXPECT_EQ(s5->Sair1->Caption(), "&Sair");
}

TEST_F(BaseForms, EscRunsTheDescendantsCloseHandler)
{
    auto *f = aberto<TF_TesteSingle>();
    // Starting in an edit checks that Esc is not consumed by the focused control.
    f->E1->SetFocus();
    press(Qt::Key_Escape);
    EXPECT_EQ(f->log, QStringList{"B_SairClick da tela"});
    EXPECT_FALSE(f->Visible());
}

TEST_F(BaseForms, ShownFormIsTheCurrentForm)
{
    auto *f = aberto<TF_TesteSingle>();
    EXPECT_EQ(NomeFormularioAtual(), f->name());
}

// Where Enter leaves the focus, per base, starting in an edit and in the memo.
class EnterPorBase : public BaseForms, public ::testing::WithParamInterface<int> {
public:
    // Trace: with E1 focused, Enter should land on M1. M1 then holds "a", and a second Enter
    // either breaks the line, which gives two lines ("a" and an empty one) with the focus kept, or
    // moves on to E2 and leaves the text "a" unchanged.
    template <class T>
    void verifica(bool memoNovaLinha)
    {
        auto *f = aberto<TF_Teste<T>>();
        f->E1->SetFocus();
        press(Qt::Key_Return);
        EXPECT_EQ(focused(), f->M1) << "Enter in an edit moves to the next control";
        f->M1->SetText(QStringLiteral("a"));
        press(Qt::Key_Return);
        if (memoNovaLinha) {
            EXPECT_EQ(focused(), f->M1);
            EXPECT_EQ(f->M1->Lines().count(), 2) << "Enter in the memo is a line break";
        } else {
            EXPECT_EQ(focused(), f->E2);
            EXPECT_EQ(f->M1->Text(), "a");
        }
    }
};

TEST_P(EnterPorBase, EnterMovesOnOrStaysInTheMemo)
{
    // A parameter outside 0 to 3 matches no case and the test passes without checking anything.
    switch (GetParam()) {
    case 0: verifica<TF_Single_Form>(false); break;
    case 1: verifica<TF_Single_Form5>(true); break;
    case 2: verifica<TFilter>(true); break;
    case 3: verifica<TFilter5>(false); break;
    }
}
std::string nomeDaBase(const ::testing::TestParamInfo<int> &info)
{
    // Indexed directly by the parameter, so the names must stay in the same order as the switch
    // cases and the values must stay within 0 to 3.
    static const char *const nomes[] = {"Single_Form", "Single_Form5", "Filter", "Filter5"};
    return nomes[info.param];
}
INSTANTIATE_TEST_SUITE_P(Bases, EnterPorBase, ::testing::Values(0, 1, 2, 3), nomeDaBase);

TEST_F(BaseForms, FilterBaseOkEndsWithCancel)
{
    auto *f = make<TF_Teste<TFilter>>();
    // The script clicks B_OK once the dialog runs modally; the static_cast holds because the form
    // is a TF_Teste<TFilter>.
    ui::App().OnModal(QStringLiteral("TF_Teste"), [](ui::Form &form) {
        static_cast<TFilter &>(form).B_OK->Click();
    });
    EXPECT_EQ(f->ShowModal(), ui::mrCancel);
}

TEST_F(BaseForms, Filter5ButtonsPostTheEditThenEnd)
{
    struct Caso {
        bool ok;
        const char *saida; // "aceita", "recusa"
        int esperado;
        bool aberto;
    };
    // Cases: OK with the exit accepted gives mrOk and closes; Cancela accepted gives mrCancel and
    // closes; OK with the exit refused gives mrNone and leaves the dialog open.
    for (const Caso c : {Caso{true, "aceita", ui::mrOk, false}, Caso{false, "aceita", ui::mrCancel, false},
                         Caso{true, "recusa", ui::mrNone, true}}) {
        SCOPED_TRACE(std::string(c.ok ? "OK " : "Cancela ") + c.saida);
        auto *f = make<TF_Teste<TFilter5>>();
        int saidas = 0;
        // Counts E1's exits and, for the "recusa" case, throws rt::Abort to refuse leaving E1.
        f->saidaE1 = [&] {
            ++saidas;
            if (QLatin1String(c.saida) == QLatin1String("recusa")) throw rt::Abort();
        };
        bool aindaAberto = false;
        int resultadoNoClique = -1;
        ui::App().OnModal(QStringLiteral("TF_Teste"), [&](ui::Form &form) {
            auto &d = static_cast<TF_Teste<TFilter5> &>(form);
            // With the focus in E1, clicking a button first has to leave E1, so each case expects
            // exactly one exit.
            d.E1->SetFocus();
            // Going through App().Run keeps the Abort from unwinding the script, so the checks
            // after the click still run.
            ui::App().Run([&] { (c.ok ? d.SpeedButton2 : d.SpeedButton1)->Click(); });
            aindaAberto = d.Visible();
            resultadoNoClique = d.ModalResult();
            // A refused click leaves the form shown, and setting a result lets ShowModal return.
            if (aindaAberto) d.SetModalResult(ui::mrCancel);
        });
        f->ShowModal();
        EXPECT_EQ(saidas, 1);
        EXPECT_EQ(aindaAberto, c.aberto);
        EXPECT_EQ(resultadoNoClique, c.esperado);
        // Each case makes and frees its own form.
        f->Free();
    }
}

} // namespace
