// The focus and exit engine: user and code moves run the leaving control's exit; a refusal keeps the
// focus; deactivation is no exit; speed buttons never take the focus; Enter as Tab.
#include "UiTestSupport.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

using namespace uitest;

namespace {

// Three edits, a memo and a speed button. E1's exit logs and then runs onExitE1, which each test
// sets to do nothing, throw Abort or throw an error.
class TF_Exit : public ui::Form {
    RT_CLASS("TF_Exit", ui::Form)
public:
    using ui::Form::Form;
    ui::Edit *E1 = nullptr, *E2 = nullptr, *E3 = nullptr;
    ui::Memo *M1 = nullptr;
    ui::SpeedButton *SB = nullptr;
    std::function<void()> onExitE1; // what E1's exit does
    // Entries are "enter X" from the edits' OnEnter, "exit E1" and "click SB".
    QStringList log;

protected:
    // The edits sit at tops 10, 40 and 70 with the memo below them. The tests expect Tab from E1
    // to reach E2 and Backtab to wrap to M1.
    void CreateComponents() override
    {
        SetClientWidth(320);
        SetClientHeight(200);
        E1 = edit("E1", 10);
        E2 = edit("E2", 40);
        E3 = edit("E3", 70);
        M1 = new ui::Memo(this, this);
        M1->setName(QStringLiteral("M1"));
        M1->SetBounds(10, 100, 200, 60);
        SB = new ui::SpeedButton(this, this);
        SB->setName(QStringLiteral("SB"));
        SB->SetCaption(QStringLiteral("&Grava"));
        SB->SetBounds(220, 10, 80, 24);
        SB->OnClick.bind(this, &TF_Exit::SBClick);
        E1->OnExit.bind(this, &TF_Exit::E1Exit);
    }

private:
    // Only edits log on enter. The memo has no OnEnter, which is why entering M1 adds nothing to
    // log.
    ui::Edit *edit(const QString &name, int top)
    {
        auto *e = new ui::Edit(this, this);
        e->setName(name);
        e->SetBounds(10, top, 120, 22);
        e->OnEnter.set([this, name](rt::Component *) { log << "enter " + name; });
        return e;
    }
    void E1Exit(rt::Component *)
    {
        log << QStringLiteral("exit E1");
        if (onExitE1) onExitE1();
    }
    void SBClick(rt::Component *) { log << QStringLiteral("click SB"); }
};

class FocusExit : public ScriptedUi {
protected:
    // Checks the form is active with E1 focused, then clears log so that Show's own "enter E1" is
    // not counted.
    TF_Exit *open()
    {
        TF_Exit *f = make<TF_Exit>();
        f->Show();
        EXPECT_TRUE(f->isActiveWindow());
        EXPECT_EQ(focused(), f->E1);
        f->log.clear();
        return f;
    }
};

// One row per way of leaving E1 and per answer of its exit handler.
struct MoveCase {
    const char *name;
    std::function<void(TF_Exit *)> move;
    const char *exitDoes;  // "accept", "abort", "raise"
    const char *expectFocus;
    QStringList expectLog;
    QStringList expectMessages;
};

class ExitCases : public FocusExit, public ::testing::WithParamInterface<MoveCase> {};

// For "raise", an OK answer with the same text is queued because a raised error is shown in a box.
// Abort shows nothing. Focus, ActiveControl, log and messages are all compared per row.
TEST_P(ExitCases, LeavingRunsTheExitAndARefusalKeepsTheFocus)
{
    const MoveCase &c = GetParam();
    TF_Exit *f = open();
    const std::string does = c.exitDoes;
    if (does == "abort") f->onExitE1 = [] { throw rt::Abort(); };
    if (does == "raise") {
        f->onExitE1 = [] { throw rt::Exception(QStringLiteral("Código inválido")); };
        ui::App().Answer(ui::mrOk, QStringLiteral("Código inválido"));
    }
    c.move(f);
    EXPECT_EQ(focused(), f->find<ui::Control>(QString::fromLatin1(c.expectFocus))) << c.name;
    EXPECT_EQ(f->ActiveControl(), f->find<ui::Control>(QString::fromLatin1(c.expectFocus))) << c.name;
    EXPECT_EQ(f->log, c.expectLog) << c.name;
    EXPECT_EQ(ui::App().Messages(), c.expectMessages) << c.name;
}

// The five ways of leaving E1: Tab, Backtab, a mouse click on E3, SetFocus from code, and setting
// the active control.
const auto tab = [](TF_Exit *) { press(Qt::Key_Tab); };
const auto backtab = [](TF_Exit *) { press(Qt::Key_Backtab, Qt::ShiftModifier); };
const auto mouseOnE3 = [](TF_Exit *f) { clickAt(f->E3); };
const auto codeToE3 = [](TF_Exit *f) { f->E3->SetFocus(); };
const auto activeToE2 = [](TF_Exit *f) { f->SetActiveControl(f->E2); };

INSTANTIATE_TEST_SUITE_P(
    Moves, ExitCases,
    ::testing::Values(
        MoveCase{"tab accepted", tab, "accept", "E2", {"exit E1", "enter E2"}, {}},
        MoveCase{"tab aborted", tab, "abort", "E1", {"exit E1"}, {}},
        MoveCase{"tab raised", tab, "raise", "E1", {"exit E1"}, {"Código inválido"}},
        MoveCase{"backtab accepted wraps", backtab, "accept", "M1", {"exit E1"}, {}},
        MoveCase{"mouse accepted", mouseOnE3, "accept", "E3", {"exit E1", "enter E3"}, {}},
        MoveCase{"mouse aborted", mouseOnE3, "abort", "E1", {"exit E1"}, {}},
        MoveCase{"mouse raised", mouseOnE3, "raise", "E1", {"exit E1"}, {"Código inválido"}},
        MoveCase{"code accepted", codeToE3, "accept", "E3", {"exit E1", "enter E3"}, {}},
        MoveCase{"code aborted", codeToE3, "abort", "E1", {"exit E1"}, {}},
        MoveCase{"active control raised", activeToE2, "raise", "E1", {"exit E1"}, {"Código inválido"}}),
    [](const auto &info) {
        // Test names may hold only letters, digits and underscores, so "tab accepted" becomes
        // "tab_accepted".
        std::string n = info.param.name;
        for (char &ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A refused mouse move must swallow the press. Had it reached E3, the click at x=2 would move the
// cursor from 3 toward 0.
TEST_F(FocusExit, RefusedMouseMoveNeverReachesTheTarget)
{
    TF_Exit *f = open();
    f->onExitE1 = [] { throw rt::Abort(); };
    f->E3->setText(QStringLiteral("abc"));
    f->E3->setCursorPosition(3);
    clickAt(f->E3, QPoint(2, 5)); // a press that reached E3 would move its cursor
    EXPECT_EQ(f->E3->cursorPosition(), 3);
    EXPECT_FALSE(f->E3->hasFocus());
}

// A refused SetFocus reports false instead of throwing.
TEST_F(FocusExit, CodeMoveReportsTheRefusal)
{
    TF_Exit *f = open();
    f->onExitE1 = [] { throw rt::Abort(); };
    EXPECT_FALSE(f->E2->SetFocus());
    EXPECT_EQ(f->ActiveControl(), f->E1);
}

// Clearing the active control passes the exit's error to the caller and shows no box, keeping E1
// active and focused. Once the handler is cleared it succeeds, and log shows the exit ran once per
// call.
TEST_F(FocusExit, ClearingTheActiveControlLetsTheFailureReachTheCaller)
{
    TF_Exit *f = open();
    f->onExitE1 = [] { throw rt::Exception(QStringLiteral("Valor obrigatório")); };
    EXPECT_THROW(f->SetActiveControl(nullptr), rt::Exception);
    EXPECT_EQ(f->ActiveControl(), f->E1);
    EXPECT_EQ(focused(), f->E1);
    EXPECT_TRUE(ui::App().Messages().isEmpty());

    f->onExitE1 = nullptr;
    EXPECT_TRUE(f->SetActiveControl(nullptr));
    EXPECT_EQ(f->ActiveControl(), nullptr);
    EXPECT_EQ(f->log, (QStringList{"exit E1", "exit E1"}));
}

// Switching to another form and back runs no exit, although E1's exit would abort.
TEST_F(FocusExit, DeactivationIsNotAnExit)
{
    TF_Exit *f = open();
    f->onExitE1 = [] { throw rt::Abort(); };
    TF_Exit *other = make<TF_Exit>();
    other->Show();
    EXPECT_TRUE(other->isActiveWindow());
    EXPECT_EQ(focused(), other->E1);
    ui::App().Reactivate(f);
    EXPECT_EQ(focused(), f->E1);
    EXPECT_EQ(f->ActiveControl(), f->E1);
    EXPECT_TRUE(f->log.isEmpty()) << f->log.join(',').toStdString();
}

// The box shown inside the exit neither counts as leaving E1 nor deactivates the form. Abort then
// keeps the focus, and the exit runs only once.
TEST_F(FocusExit, ScriptedMessageInsideTheExitIsNotAnExit)
{
    TF_Exit *f = open();
    f->onExitE1 = [] {
        ui::MessageDlg(QStringLiteral("Informe o código"), ui::MsgDlgType::Warning, ui::mbOK);
        throw rt::Abort();
    };
    ui::App().Answer(ui::mrOk);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), f->E1);
    EXPECT_TRUE(f->isActiveWindow());
    EXPECT_EQ(f->log, QStringList{"exit E1"});
}

// Clicking SB by mouse or through Alt+G, from "&Grava", runs its click without taking focus, so
// E1's aborting exit never runs.
TEST_F(FocusExit, SpeedButtonNeverTakesTheFocus)
{
    TF_Exit *f = open();
    f->onExitE1 = [] { throw rt::Abort(); };
    clickAt(f->SB);
    EXPECT_EQ(f->log, QStringList{"click SB"});
    EXPECT_EQ(focused(), f->E1);
    press(Qt::Key_G, Qt::AltModifier); // the accelerator clicks it too
    EXPECT_EQ(f->log, (QStringList{"click SB", "click SB"}));
    EXPECT_EQ(focused(), f->E1);
}

// The exit moves focus to E3, overriding Tab's own target E2, so E2's enter is never logged.
TEST_F(FocusExit, ExitHandlerThatMovesTheFocusWins)
{
    TF_Exit *f = open();
    f->onExitE1 = [f] { f->E3->SetFocus(); };
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), f->E3);
    EXPECT_EQ(f->ActiveControl(), f->E3);
    EXPECT_EQ(f->log, (QStringList{"exit E1", "enter E3"}));
}

// The first three Tabs are refused, leaving refusals at 0, and the fourth is accepted. That lands
// on E2 with the exit run 4 times.
TEST_F(FocusExit, RepeatedRefusalsThenAcceptance)
{
    TF_Exit *f = open();
    int refusals = 3;
    f->onExitE1 = [&refusals] {
        if (refusals-- > 0) throw rt::Abort();
    };
    for (int i = 0; i < 4; ++i) press(Qt::Key_Tab);
    EXPECT_EQ(focused(), f->E2);
    EXPECT_EQ(f->log.count(QStringLiteral("exit E1")), 4);
}

// With KeyPreview the form sees Return first, moves to the next control and clears the key. A
// refused exit then keeps focus on E1.
TEST_F(FocusExit, EnterAsTabThroughKeyPreview)
{
    TF_Exit *f = open();
    f->SetKeyPreview(true);
    f->OnKeyPress.set([f](rt::Component *, QChar &key) {
        if (key == QLatin1Char('\r')) {
            f->SelectNext(f->ActiveControl(), true, true);
            key = QChar();
        }
    });
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), f->E2);
    f->onExitE1 = [] { throw rt::Abort(); };
    f->E1->SetFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), f->E1) << "a refused Enter keeps the focus";
}

// With E2 disabled and E3 not a tab stop, Tab from E1 lands on M1. Giving E2 tab order 0 puts it
// first, so Backtab from E1 reaches it.
TEST_F(FocusExit, TabSkipsHiddenDisabledAndNonStopControls)
{
    TF_Exit *f = open();
    f->E2->SetEnabled(false);
    f->E3->SetTabStop(false);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), f->M1);
    f->E2->SetEnabled(true);
    f->E2->SetTabOrder(0);
    f->E1->SetFocus();
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), f->E2);
}

// The handler changes the character through the reference. x is cleared and others are
// upper-cased, so "axb" types "AB".
TEST_F(FocusExit, KeyPressCharacterByReference)
{
    TF_Exit *f = open();
    f->E1->OnKeyPress.set([](rt::Component *, QChar &key) {
        if (key == QLatin1Char('x')) key = QChar();
        else key = key.toUpper();
    });
    QTest::keyClicks(f->E1, QStringLiteral("axb"));
    EXPECT_EQ(f->E1->Text(), QStringLiteral("AB"));
}

// A hidden control cannot take focus, and SetFocus throws here rather than returning false as a
// refused exit does.
TEST_F(FocusExit, FocusingAHiddenControlRaises)
{
    TF_Exit *f = open();
    f->E3->SetVisible(false);
    EXPECT_FALSE(f->E3->CanFocus());
    EXPECT_THROW(f->E3->SetFocus(), rt::Exception);
}

} // namespace
