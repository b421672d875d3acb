// Forms: two-phase creation, modal results, close actions, life-cycle events, alignment and anchors.
#include "UiTestSupport.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

using namespace uitest;

namespace {

// Test form that appends each life-cycle event to log; the OnCloseQuery and OnClose handlers read
// canClose and closeAction when they fire, so a test can change them at any point before closing.
class TF_Base : public ui::Form {
    RT_CLASS("TF_Base", ui::Form)
public:
    using ui::Form::Form;
    // Events in the order the handlers ran; the tests compare its first entries exactly and look
    // up later ones only by membership.
    QStringList log;
    // Copied into the close action by the OnClose handler; with the default Hide the form stays
    // alive after it closes.
    ui::CloseAction closeAction = ui::CloseAction::Hide;
    // Answer written into the close-query flag; false makes both Close and SetModalResult leave
    // the form open, as RefusedCloseKeepsTheModalFormOpen checks.
    bool canClose = true;
    ui::Panel *P_Top = nullptr;
    ui::Edit *E_Name = nullptr;

protected:
    // Runs before OnCreate fires, so FormCreate overrides can already use every component; P_Top
    // and E_Name are created first and take component indices 0 and 1.
    void CreateComponents() override
    {
        P_Top = new ui::Panel(this, this);
        P_Top->setName(QStringLiteral("P_Top"));
        E_Name = new ui::Edit(this, this);
        E_Name->setName(QStringLiteral("E_Name"));
        // The only edit on the base form; the modal test expects the focus to be on it once the
        // form is shown.
        E_Name->SetBounds(10, 50, 100, 22);
        // Bound to a virtual member, so the OnCreate event runs the most derived FormCreate, which
        // TF_Child overrides.
        OnCreate.bind(this, &TF_Base::FormCreate);
        OnShow.set([this](rt::Component *) { log << QStringLiteral("show"); });
        OnActivate.set([this](rt::Component *) { log << QStringLiteral("activate"); });
        // The handler writes canClose into the by-reference flag, and that value decides whether
        // the close goes ahead.
        OnCloseQuery.set([this](rt::Component *, bool &can) { log << QStringLiteral("closequery"); can = canClose; });
        OnClose.set([this](rt::Component *, ui::CloseAction &a) { log << QStringLiteral("close"); a = closeAction; });
    }
    virtual void FormCreate(rt::Component *) { log << QStringLiteral("base create"); }
};

// A descendant whose creation handler overrides the base one and calls it first.
class TF_Child : public TF_Base {
    // Registers the runtime class name and its parent; className and inheritsFrom in the creation
    // test walk this chain.
    RT_CLASS("TF_Child", TF_Base)
public:
    using TF_Base::TF_Base;
    ui::Edit *E_Extra = nullptr;

protected:
    void CreateComponents() override
    {
        // Base components are created first, so E_Extra ends up at component index 2.
        TF_Base::CreateComponents();
        E_Extra = new ui::Edit(this, this);
        E_Extra->setName(QStringLiteral("E_Extra"));
    }
    void FormCreate(rt::Component *sender) override
    {
        // The base handler runs first, so "base create" comes before the child's entry in log.
        TF_Base::FormCreate(sender);
        // Reads E_Extra, which is only set if CreateComponents finished before OnCreate fired;
        // this is what the two-phase test relies on.
        log << QStringLiteral("child create sees ") + E_Extra->name();
    }
};

using Forms = ScriptedUi;

TEST_F(Forms, TwoPhaseCreationDispatchesVirtualHandlers)
{
    TF_Child *f = make<TF_Child>();
    EXPECT_EQ(f->log, (QStringList{"base create", "child create sees E_Extra"}));
    // Three components: P_Top and E_Name from the base form and E_Extra from the child.
    ASSERT_EQ(f->componentCount(), 3);
    EXPECT_EQ(f->component(0)->name(), QStringLiteral("P_Top"));
    EXPECT_EQ(f->component(2)->name(), QStringLiteral("E_Extra"));
    // The lowercase lookup still finds "E_Name", so findComponent compares names without regard to
    // case.
    EXPECT_EQ(f->findComponent(QStringLiteral("e_name")), f->E_Name);
    EXPECT_EQ(f->className(), QStringLiteral("TF_Child"));
    EXPECT_TRUE(f->inheritsFrom(QStringLiteral("TF_Base")));
    // The RT_CLASS chain goes from TF_Child through TF_Base to the class name that ui::Form
    // reports.
    EXPECT_TRUE(f->inheritsFrom(QStringLiteral("TForm")));
    EXPECT_EQ(f->E_Name->className(), QStringLiteral("TEdit"));
}

// One modal case: action and canClose are copied into the form before ShowModal, script runs
// inside the modal loop, and expectFreed is checked after pending messages are processed.
struct ModalCase {
    const char *name;
    std::function<void(TF_Base &)> script;
    ui::CloseAction action;
    bool canClose;
    int expectResult;
    bool expectFreed;
};

class ModalCases : public ScriptedUi, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(ModalCases, ShowModalReturnsTheModalResult)
{
    const ModalCase &c = GetParam();
    TF_Base *f = make<TF_Base>();
    f->closeAction = c.action;
    f->canClose = c.canClose;
    bool sawShownAndActive = false;
    // While a form whose class name is "TF_Base" is modal, this handler runs in place of a user
    // and then runs the case's script.
    ui::App().OnModal(QStringLiteral("TF_Base"), [&](ui::Form &form) {
        // Captured before the script runs, so it shows the state while the form is open: shown,
        // active, and focused on E_Name.
        sawShownAndActive = form.isVisible() && form.isActiveWindow() && focused() == f->E_Name;
        c.script(static_cast<TF_Base &>(form));
    });
    // Guarded reference that reads null once the form is freed, so the free-on-close case can be
    // checked without touching a freed pointer.
    rt::ComponentRef<ui::Form> ref(f);
    EXPECT_EQ(f->ShowModal(), c.expectResult) << c.name;
    EXPECT_TRUE(sawShownAndActive);
    EXPECT_FALSE(f->isVisible());
    // Only the first two entries are fixed; "activate" may come at another position, so it is
    // checked by membership.
    EXPECT_EQ(f->log.mid(0, 2), (QStringList{"base create", "show"}));
    EXPECT_TRUE(f->log.contains(QStringLiteral("activate")));
    // With CloseAction::Free the form is freed only after pending messages run, so ref is tested
    // after this call.
    ui::App().ProcessMessages();
    EXPECT_EQ(!ref, c.expectFreed) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Results, ModalCases,
    ::testing::Values(
        ModalCase{"ok", [](TF_Base &f) { f.SetModalResult(ui::mrOk); }, ui::CloseAction::Hide, true, ui::mrOk, false},
        ModalCase{"yes", [](TF_Base &f) { f.SetModalResult(ui::mrYes); }, ui::CloseAction::Hide, true, ui::mrYes, false},
        ModalCase{"no", [](TF_Base &f) { f.SetModalResult(ui::mrNo); }, ui::CloseAction::Hide, true, ui::mrNo, false},
        ModalCase{"close is cancel", [](TF_Base &f) { f.Close(); }, ui::CloseAction::Hide, true, ui::mrCancel, false},
        ModalCase{"script leaves it open", [](TF_Base &) {}, ui::CloseAction::Hide, true, ui::mrCancel, false},
        ModalCase{"free on close", [](TF_Base &f) { f.SetModalResult(ui::mrOk); }, ui::CloseAction::Free, true, ui::mrOk, true}),
    [](const auto &info) {
        // Turns the case name into a valid test name, e.g. "close is cancel" becomes
        // "close_is_cancel", because the generated names allow only letters, digits and
        // underscores.
        std::string n = info.param.name;
        for (char &ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(Forms, RefusedCloseKeepsTheModalFormOpen)
{
    TF_Base *f = make<TF_Base>();
    f->canClose = false;
    bool stillOpen = false;
    int resultAfterRefusal = -1;
    ui::App().OnModal(QStringLiteral("TF_Base"), [&](ui::Form &form) {
        // Refused by the close query because canClose is false: the form stays visible and
        // ModalResult reads back mrNone.
        form.SetModalResult(ui::mrOk);
        stillOpen = form.isVisible();
        resultAfterRefusal = form.ModalResult();
        // Allowing the close lets the second SetModalResult end the modal loop, so ShowModal
        // returns mrYes.
        f->canClose = true;
        form.SetModalResult(ui::mrYes);
    });
    EXPECT_EQ(f->ShowModal(), ui::mrYes);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(resultAfterRefusal, ui::mrNone);
}

TEST_F(Forms, ModalScriptFoundByComponentName)
{
    TF_Base *f = make<TF_Base>();
    f->setName(QStringLiteral("F_Pesquisa"));
    // The script key here is the component name set above, not the class name.
    ui::App().OnModal(QStringLiteral("F_Pesquisa"), [](ui::Form &form) { form.SetModalResult(ui::mrOk); });
    EXPECT_EQ(f->ShowModal(), ui::mrOk);
}

TEST_F(Forms, UnexpectedModalIsReportedWithItsCaption)
{
    QStringList seen;
    // Replaces the fixture's handler, which would fail the test; with no script registered,
    // ShowModal returns mrCancel and reports a text holding the class name and the caption.
    ui::App().SetUnexpectedHandler([&](const QString &t) { seen << t; });
    TF_Base *f = make<TF_Base>();
    f->SetCaption(QStringLiteral("Pesquisa"));
    EXPECT_EQ(f->ShowModal(), ui::mrCancel);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].contains(QStringLiteral("TF_Base")));
    EXPECT_TRUE(seen[0].contains(QStringLiteral("Pesquisa")));
}

struct CloseCase {
    ui::CloseAction action;
    bool canClose;
    bool expectVisible;
    bool expectFreed;
};

class CloseCases : public ScriptedUi, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseCases, CloseActions)
{
    const CloseCase &c = GetParam();
    TF_Base *f = make<TF_Base>();
    bool destroyed = false;
    // Records the actual destruction, so the check does not depend on the guarded reference alone.
    f->OnDestroy.set([&](rt::Component *) { destroyed = true; });
    f->closeAction = c.action;
    f->canClose = c.canClose;
    f->Show();
    rt::ComponentRef<ui::Form> ref(f);
    f->Close();
    ui::App().ProcessMessages();
    EXPECT_EQ(!ref, c.expectFreed);
    EXPECT_EQ(destroyed, c.expectFreed);
    // Once the form is freed, f dangles, so its visibility is read only while ref is still
    // non-null.
    if (ref) {
        EXPECT_EQ(f->isVisible(), c.expectVisible);
    }
}

// None leaves the form shown, Hide hides it, Free destroys it, and a refused close leaves it
// visible whatever the action.
INSTANTIATE_TEST_SUITE_P(Actions, CloseCases,
                         ::testing::Values(CloseCase{ui::CloseAction::None, true, true, false},
                                           CloseCase{ui::CloseAction::Hide, true, false, false},
                                           CloseCase{ui::CloseAction::Free, true, false, true},
                                           CloseCase{ui::CloseAction::Hide, false, true, false}));

TEST_F(Forms, GuardedReferenceReadsNullAfterFree)
{
    // Created outside make because the test frees it itself; the guarded reference to the owned
    // edit also goes null, so owned components are freed together with their owner.
    auto *f = ui::Form::Create<TF_Base>(nullptr);
    rt::ComponentRef<TF_Base> ref(f);
    rt::ComponentRef<ui::Edit> edit(f->E_Name);
    f->Free();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(edit);
}

TEST_F(Forms, AlignAndAnchorsFollowTheClientSize)
{
    TF_Base *f = make<TF_Base>();
    f->SetClientWidth(400);
    f->SetClientHeight(300);
    auto *bottom = new ui::Panel(f, f);
    bottom->SetBounds(0, 0, 10, 40);
    // Bottom-aligned with height 40 in a 300-high client area, so it sits at y = 300 − 40 = 260
    // across the full width of 400.
    bottom->SetAlign(ui::Align::Bottom);
    f->P_Top->SetBounds(0, 0, 10, 37);
    f->P_Top->SetAlign(ui::Align::Top);
    auto *client = new ui::Panel(f, f);
    // The client panel fills what Top (37) and Bottom (40) leave: y 37, height 300 − 37 − 40 =
    // 223.
    client->SetAlign(ui::Align::Client);
    auto *ok = new ui::SpeedButton(f, bottom);
    // Gap on the right inside the 400-wide bottom panel is 400 − (300 + 80) = 20; at width 500 the
    // left edge becomes 500 − 20 − 80 = 400.
    ok->SetBounds(300, 8, 80, 24);
    ok->SetAnchors(ui::akRight | ui::akTop);
    auto *wide = new ui::Edit(f, client);
    // Right gap is 400 − (10 + 380) = 10; at width 500, anchoring both sides gives 500 − 10 − 10 =
    // 480.
    wide->SetBounds(10, 10, 380, 22);
    wide->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);

    EXPECT_EQ(f->P_Top->Widget()->geometry(), QRect(0, 0, 400, 37));
    EXPECT_EQ(bottom->Widget()->geometry(), QRect(0, 260, 400, 40));
    EXPECT_EQ(client->Widget()->geometry(), QRect(0, 37, 400, 223));

    f->SetClientWidth(500);
    f->SetClientHeight(400);
    EXPECT_EQ(bottom->Widget()->geometry(), QRect(0, 360, 500, 40));
    EXPECT_EQ(client->Widget()->geometry(), QRect(0, 37, 500, 323));
    EXPECT_EQ(ok->Left(), 400) << "anchored right keeps its distance";
    EXPECT_EQ(wide->Width(), 480) << "anchored left and right stretches";

    // Without the top panel the client area starts at 0, with height 400 − 40 = 360.
    f->P_Top->SetVisible(false);
    EXPECT_EQ(client->Widget()->geometry(), QRect(0, 0, 500, 360));
}

} // namespace
