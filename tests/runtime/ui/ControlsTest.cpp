// Controls: click and change events as the original fires them, menu shortcuts, masks, rich lines,
// pictures, dates, pages and timers.
#include "UiTestSupport.h"
#include "ui/ExtCtrls.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

#include <QBuffer>
#include <QImage>

using namespace uitest;

namespace {

// Two edits and two popup menus. Every menu item appends its caption to log when clicked, so a
// test only has to compare log with the captions it expects to fire.
class TF_Controls : public ui::Form {
    RT_CLASS("TF_Controls", ui::Form)
public:
    using ui::Form::Form;
    ui::Edit *E1 = nullptr, *E2 = nullptr;
    ui::PopupMenu *PM_Form = nullptr, *PM_E2 = nullptr;
    ui::MenuItem *MI_Novo = nullptr, *MI_Grava = nullptr, *MI_Fecha = nullptr, *MI_Busca = nullptr,
                 *MI_Exclui = nullptr, *MI_Modifica = nullptr, *MI_Local = nullptr;
    // Captions of the clicked items, in click order. It stays empty when no shortcut fired.
    QStringList log;

protected:
    // PM_Form carries six shortcut items and is attached to the form. PM_E2 carries only the F5
    // item and is attached to E2 alone, which is why F5 is expected to fire from E2 but not from
    // E1.
    void CreateComponents() override
    {
        SetClientWidth(300);
        SetClientHeight(120);
        E1 = new ui::Edit(this, this);
        E1->setName(QStringLiteral("E1"));
        E1->SetBounds(10, 10, 100, 22);
        E2 = new ui::Edit(this, this);
        E2->setName(QStringLiteral("E2"));
        E2->SetBounds(10, 40, 100, 22);
        PM_Form = new ui::PopupMenu(this);
        MI_Novo = item(PM_Form, "Novo", QKeySequence(Qt::Key_Insert));
        MI_Grava = item(PM_Form, "Grava", QKeySequence(Qt::CTRL | Qt::Key_S));
        MI_Fecha = item(PM_Form, "Fecha", QKeySequence(Qt::Key_Escape));
        MI_Busca = item(PM_Form, "Busca", QKeySequence(Qt::Key_F3));
        MI_Exclui = item(PM_Form, "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));
        MI_Modifica = item(PM_Form, "Modifica", QKeySequence(Qt::ALT | Qt::Key_Return));
        SetPopupMenu(PM_Form);
        PM_E2 = new ui::PopupMenu(this);
        MI_Local = item(PM_E2, "Local", QKeySequence(Qt::Key_F5));
        E2->SetPopupMenu(PM_E2);
    }

private:
    // Adds the item with its shortcut and makes OnClick log the caption. The lambda keeps the raw
    // caption pointer, which holds here only because every caller passes a string literal.
    ui::MenuItem *item(ui::PopupMenu *m, const char *caption, const QKeySequence &key)
    {
        ui::MenuItem *i = m->AddItem(QString::fromLatin1(caption), key);
        i->OnClick.set([this, caption](rt::Component *) { log << QString::fromLatin1(caption); });
        return i;
    }
};

// One shortcut row: the key and modifiers to press, the name of the control to focus, an optional
// step run after Show to change items, and the captions expected in log.
struct ShortcutCase {
    const char *name;
    int key;
    Qt::KeyboardModifiers mods;
    const char *focusOn;
    std::function<void(TF_Controls *)> prepare;
    QStringList expect;
};

class Shortcuts : public ScriptedUi, public ::testing::WithParamInterface<ShortcutCase> {};

// The order matters: show the form, apply prepare, focus the named control, then press. The row
// name is streamed so that a failure names its row.
TEST_P(Shortcuts, FireOnlyWhenEnabledVisibleAndInScope)
{
    const ShortcutCase &c = GetParam();
    TF_Controls *f = make<TF_Controls>();
    f->Show();
    if (c.prepare) c.prepare(f);
    f->find<ui::Control>(QString::fromLatin1(c.focusOn))->SetFocus();
    press(c.key, c.mods);
    EXPECT_EQ(f->log, c.expect) << c.name;
}

// Rows 1 to 6 fire form-level shortcuts from either edit. A disabled or hidden item fires nothing.
// F5 fires only while E2 has focus. A plain S with no modifier logs nothing because it is typed
// into the edit as text.
INSTANTIATE_TEST_SUITE_P(
    Keys, Shortcuts,
    ::testing::Values(
        ShortcutCase{"ins", Qt::Key_Insert, Qt::NoModifier, "E1", nullptr, {"Novo"}},
        ShortcutCase{"ctrl_s", Qt::Key_S, Qt::ControlModifier, "E1", nullptr, {"Grava"}},
        ShortcutCase{"esc", Qt::Key_Escape, Qt::NoModifier, "E1", nullptr, {"Fecha"}},
        ShortcutCase{"f3", Qt::Key_F3, Qt::NoModifier, "E2", nullptr, {"Busca"}},
        ShortcutCase{"ctrl_del", Qt::Key_Delete, Qt::ControlModifier, "E1", nullptr, {"Exclui"}},
        ShortcutCase{"alt_enter", Qt::Key_Return, Qt::AltModifier, "E1", nullptr, {"Modifica"}},
        ShortcutCase{"disabled", Qt::Key_Insert, Qt::NoModifier, "E1", [](TF_Controls *f) { f->MI_Novo->SetEnabled(false); }, {}},
        ShortcutCase{"invisible", Qt::Key_S, Qt::ControlModifier, "E1", [](TF_Controls *f) { f->MI_Grava->SetVisible(false); }, {}},
        ShortcutCase{"control_menu_in_scope", Qt::Key_F5, Qt::NoModifier, "E2", nullptr, {"Local"}},
        ShortcutCase{"control_menu_out_of_scope", Qt::Key_F5, Qt::NoModifier, "E1", nullptr, {}},
        ShortcutCase{"plain_key_is_text", Qt::Key_S, Qt::NoModifier, "E1", nullptr, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The popup is removed so Escape has no menu item to hit. The form must then stay visible rather
// than close.
TEST_F(Shortcuts, EscDoesNotRejectTheForm)
{
    TF_Controls *f = make<TF_Controls>();
    f->SetPopupMenu(nullptr);
    f->Show();
    press(Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
}

using Controls = ScriptedUi;

// SetChecked fires OnClick only on a real change. true fires, true again does nothing, false
// fires, giving 2. The user's click toggles the box to checked and makes 3. A throwing handler
// propagates out of SetChecked instead of being handled.
TEST_F(Controls, CheckedFromCodeFiresOnClickOncePerChange)
{
    ui::CheckBox cb(nullptr, nullptr);
    int clicks = 0;
    cb.OnClick.set([&](rt::Component *) { ++clicks; });
    cb.SetChecked(true);
    cb.SetChecked(true);
    cb.SetChecked(false);
    EXPECT_EQ(clicks, 2);
    cb.click(); // the user
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(cb.Checked());
    cb.OnClick.set([](rt::Component *) { throw rt::Exception(QStringLiteral("x")); });
    EXPECT_THROW(cb.SetChecked(false), rt::Exception) << "code changes report to the caller";
}

// The second SetItemIndex(1) changes nothing, so OnClick ran once and saw index 1 from inside the
// handler. Enabling is tracked per item index.
TEST_F(Controls, RadioGroupItemIndexAndItemEnabling)
{
    ui::RadioGroup rg(nullptr, nullptr);
    rg.SetItems({QStringLiteral("Entrada"), QStringLiteral("Saída"), QStringLiteral("Ambas")});
    QList<int> seen;
    rg.OnClick.set([&](rt::Component *) { seen << rg.ItemIndex(); });
    rg.SetItemIndex(1);
    rg.SetItemIndex(1);
    EXPECT_EQ(seen, QList<int>{1});
    rg.SetItemEnabled(2, false);
    EXPECT_FALSE(rg.ItemEnabled(2));
    EXPECT_TRUE(rg.ItemEnabled(0));
    EXPECT_EQ(rg.className(), QStringLiteral("TRadioGroup"));
}

// SetItemIndex from code leaves OnChange silent. Emitting activated, as a user pick does, fires it
// once. AddItem stores data per item, so index 1 shows "Inativo" and holds 0. The items are
// already in order, so sorting leaves them unchanged.
TEST_F(Controls, ComboBoxOnChangeOnlyForTheUser)
{
    ui::ComboBox cb(nullptr, nullptr);
    cb.SetStyle(ui::ComboStyle::DropDownList);
    cb.AddItem(QStringLiteral("Ativo"), 1);
    cb.AddItem(QStringLiteral("Inativo"), 0);
    int changes = 0;
    cb.OnChange.set([&](rt::Component *) { ++changes; });
    cb.SetItemIndex(1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(cb.Text(), QStringLiteral("Inativo"));
    EXPECT_EQ(cb.ItemData(1).toInt(), 0);
    emit cb.activated(0);
    EXPECT_EQ(changes, 1);
    cb.SetSorted(true);
    EXPECT_EQ(cb.Items().lines(), (QStringList{"Ativo", "Inativo"}));
}

// Click() from code runs the handler even while the button is disabled. A mouse click on the
// disabled button does not. The button also never takes focus.
TEST_F(Controls, SpeedButtonClickRunsWhateverEnabled)
{
    ui::SpeedButton sb(nullptr, nullptr);
    int clicks = 0;
    sb.OnClick.set([&](rt::Component *) { ++clicks; });
    sb.SetEnabled(false);
    sb.Click();
    EXPECT_EQ(clicks, 1);
    sb.click(); // a disabled button ignores the mouse
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sb.focusPolicy(), Qt::NoFocus);
}

// Characters are upper-cased as typed and cut at five, so "abcdefg" becomes "ABCDE". A password
// character switches the echo mode to Password.
TEST_F(Controls, EditCaseMaxLengthAndPassword)
{
    ui::Edit e(nullptr, nullptr);
    e.SetCharCase(ui::CharCase::UpperCase);
    e.SetMaxLength(5);
    QTest::keyClicks(&e, QStringLiteral("abcdefg"));
    EXPECT_EQ(e.Text(), QStringLiteral("ABCDE"));
    e.SetPasswordChar(QLatin1Char('*'));
    EXPECT_EQ(e.echoMode(), QLineEdit::Password);
}

// The mask in edit-mask syntax, the Qt mask it must translate to, the keys typed from position 0,
// and the expected Text.
struct MaskCase {
    const char *mask;
    const char *qt;
    const char *typed;
    const char *text;
};

class Masks : public ScriptedUi, public ::testing::WithParamInterface<MaskCase> {};

// Checks the static translation first, then types into a live MaskEdit with the cursor put at the
// start.
TEST_P(Masks, OriginalMaskSyntax)
{
    const MaskCase &c = GetParam();
    EXPECT_EQ(ui::MaskEdit::toQtMask(QString::fromUtf8(c.mask)), QString::fromUtf8(c.qt));
    ui::MaskEdit m(nullptr, nullptr);
    m.SetEditMask(QString::fromUtf8(c.mask));
    m.setCursorPosition(0);
    QTest::keyClicks(&m, QString::fromUtf8(c.typed));
    EXPECT_EQ(m.Text(), QString::fromUtf8(c.text)) << c.mask;
}

// In these rows 9 maps to 0 and 0 maps to 9, and L maps to A with > kept. With field 1, Text keeps
// literals and pads untyped places with spaces, so "0102" gives "01/02/    ". With field 0, Text
// is the typed characters only. The c in "abc1234" is refused by the digit place, giving
// "AB-1234". Backslash marks literal letters.
INSTANTIATE_TEST_SUITE_P(
    Syntax, Masks,
    ::testing::Values(MaskCase{"!99/99/9999;1;_", "00/00/0000;_", "31122024", "31/12/2024"},
                      MaskCase{"00/00/0000;1;_", "99/99/9999;_", "0102", "01/02/    "},
                      MaskCase{"00.000.000/0000-00;0;_", "99.999.999/9999-99;_", "12345678000195", "12345678000195"},
                      MaskCase{">LL-0000;1;_", ">AA-9999;_", "abc1234", "AB-1234"},
                      MaskCase{"\\C\\E\\P 00000-000;0; ", "CEP 99999-999; ", "01310100", "01310100"}));

// Two set lines plus one added make 3. Return is wanted until SetWantReturns(false). Tab is not
// wanted in either case.
TEST_F(Controls, MemoLinesAndWantReturns)
{
    ui::Memo m(nullptr, nullptr);
    m.SetLines({QStringLiteral("a"), QStringLiteral("b")});
    m.AddLine(QStringLiteral("c"));
    EXPECT_EQ(m.Lines().count(), 3);
    EXPECT_TRUE(m.WantsKey(Qt::Key_Return));
    m.SetWantReturns(false);
    EXPECT_FALSE(m.WantsKey(Qt::Key_Return));
    EXPECT_FALSE(m.WantsKey(Qt::Key_Tab));
}

// Colour and bold are stored per line index. The second line is red and bold, while the first
// keeps black and stays not bold.
TEST_F(Controls, RichEditColouredAndBoldLines)
{
    ui::RichEdit r(nullptr, nullptr);
    r.AddLine(QStringLiteral("normal"), ui::clBlack);
    r.AddLine(QStringLiteral("erro"), ui::clRed, true);
    ASSERT_EQ(r.Lines().count(), 2);
    EXPECT_EQ(r.LineColor(1), ui::clRed);
    EXPECT_TRUE(r.LineBold(1));
    EXPECT_FALSE(r.LineBold(0));
    EXPECT_EQ(r.LineColor(0), ui::clBlack);
}

// Encodes a 7 by 5 red image as PNG in memory and loads it back. Bytes that are not a picture
// return false and leave Picture null, not the previous 7 by 5 image.
TEST_F(Controls, ImageFromBytes)
{
    QImage src(7, 5, QImage::Format_RGB32);
    src.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    src.save(&buf, "PNG");
    ui::Image img(nullptr, nullptr);
    ASSERT_TRUE(img.LoadFromBytes(png));
    EXPECT_EQ(img.Picture().size(), QSize(7, 5));
    EXPECT_FALSE(img.LoadFromBytes(QByteArray("not a picture")));
    EXPECT_TRUE(img.Picture().isNull());
}

// A new date edit is empty with an invalid date. 29 Feb 2024 is a valid leap day, so exit passes.
// The text for 31 Feb makes DoExit throw ConvertError. Setting an invalid QDate empties it again,
// and an empty edit passes exit.
TEST_F(Controls, DateEditValueAndRefusedExit)
{
    ui::DateEdit d(nullptr, nullptr);
    EXPECT_TRUE(d.IsEmpty());
    EXPECT_FALSE(d.Date().isValid());
    d.SetDate(QDate(2024, 2, 29));
    EXPECT_EQ(d.Date(), QDate(2024, 2, 29));
    EXPECT_NO_THROW(d.DoExit());
    d.setText(QStringLiteral("31022024"));
    EXPECT_THROW(d.DoExit(), rt::ConvertError);
    d.SetDate(QDate());
    EXPECT_TRUE(d.IsEmpty());
    EXPECT_NO_THROW(d.DoExit());
}

// Sheets join the control by being constructed with it as parent. SetActivePage from code fires no
// OnChange, while setCurrentIndex does. A hidden tab keeps page index 1. Deleting a sheet drops
// the page count to 1.
TEST_F(Controls, PageControlActivePageAndOnChange)
{
    ui::PageControl pc(nullptr, nullptr);
    auto *a = new ui::TabSheet(nullptr, &pc);
    a->SetCaption(QStringLiteral("Dados"));
    auto *b = new ui::TabSheet(nullptr, &pc);
    b->SetCaption(QStringLiteral("Itens"));
    int changes = 0;
    pc.OnChange.set([&](rt::Component *) { ++changes; });
    pc.SetActivePage(b);
    EXPECT_EQ(pc.ActivePage(), b);
    EXPECT_EQ(pc.ActivePageIndex(), 1);
    EXPECT_EQ(changes, 0) << "code does not fire OnChange";
    pc.setCurrentIndex(0); // as the tab bar does for the user
    EXPECT_EQ(changes, 1);
    b->SetTabVisible(false);
    EXPECT_FALSE(pc.isTabVisible(1));
    EXPECT_EQ(b->PageIndex(), 1);
    delete b;
    EXPECT_EQ(pc.PageCount(), 1);
}

// Every tick throws Abort, yet the count reaches 2 within 5 seconds, so Abort inside OnTimer does
// not stop the timer. It is disabled before it goes out of scope.
TEST_F(Controls, TimerRunsInsideTheHook)
{
    ui::Timer t(nullptr);
    int ticks = 0;
    t.SetInterval(1);
    t.OnTimer.set([&](rt::Component *) {
        ++ticks;
        throw rt::Abort();
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 5000));
    t.SetEnabled(false);
}

// acceleratorOf takes the character after a single & and upper-cases it, skipping &&, so "A && B
// &c" gives C. stripAccelerator drops single & and turns && into &. toQColor reads 0x6A240A with
// the low byte as red: red 0x0A, green 0x24, blue 0x6A.
TEST_F(Controls, AcceleratorsAndCaptions)
{
    EXPECT_EQ(ui::acceleratorOf(QStringLiteral("&Grava")), QLatin1Char('G'));
    EXPECT_EQ(ui::acceleratorOf(QStringLiteral("A && B &c")), QLatin1Char('C'));
    EXPECT_TRUE(ui::acceleratorOf(QStringLiteral("Sem")).isNull());
    EXPECT_EQ(ui::stripAccelerator(QStringLiteral("&Fechar && Sair")), QStringLiteral("Fechar & Sair"));
    EXPECT_EQ(ui::toQColor(0x6A240A), QColor(0x0A, 0x24, 0x6A)) << "BGR order of the original";
}

} // namespace
