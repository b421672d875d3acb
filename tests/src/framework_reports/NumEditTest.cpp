// The numeric edit: reading the text, the key filter, the sign toggle, the decimal places, the refused
// exit and the separators shown while unfocused.
#include "../../runtime/ui/UiTestSupport.h"
#include "framework/NumEdit.h"
#include "ui/StdCtrls.h"

using namespace uitest;

using namespace framework;

namespace {

// A form with the numeric edit first and a plain edit second, so Tab leaves the numeric edit.
// outOfRange counts the OnOutOfRange calls.
class TF_Numero : public ui::Form {
    RT_CLASS("TF_Numero", ui::Form)
public:
    using ui::Form::Form;
    TNumEdit *NumEdit1 = nullptr;
    ui::Edit *Edit1 = nullptr;
    int outOfRange = 0;

protected:
    void CreateComponents() override
    {
        SetClientWidth(300);
        SetClientHeight(100);
        NumEdit1 = new TNumEdit(this, this);
        NumEdit1->setName(QStringLiteral("NumEdit1"));
        NumEdit1->SetBounds(10, 10, 150, 22);
        Edit1 = new ui::Edit(this, this);
        Edit1->setName(QStringLiteral("Edit1"));
        Edit1->SetBounds(10, 40, 150, 22);
    }
};

class NumEdit : public ScriptedUi {
protected:
    // Shows the form and requires the numeric edit to hold the first focus. The key tests rely on
    // that.
    TF_Numero *open()
    {
        TF_Numero *f = make<TF_Numero>();
        f->Show();
        EXPECT_EQ(focused(), f->NumEdit1);
        return f;
    }
};

// The cases show the rules. Dots are skipped, so "1.234,56" reads 1234.56. Only the first comma is
// decimal, so "1,2,3" reads 1.23. A minus counts only at the start, so "12-3" reads 123. Text with
// no digits reads 0.
TEST(TextoParaNumero, ReadsDigitsAndTheFirstSeparator)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {{"1.234,56", 1234.56}, {"-", 0},     {"-12,5", -12.5}, {"abc", 0},  {"1,2,3", 1.23},
                 {"-0", 0},             {"", 0},      {"12-3", 123},    {"0,05", 0.05}, {"-0,5", -0.5}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(TNumEdit::TextoParaNumero(QString::fromUtf8(c.text), QLatin1Char(',')), c.value) << c.text;
}

struct KeyCase {
    const char *name;
    const char *text;
    int caret;
    int decimals;
    int key;
    const char *typed;
    const char *expectText;
    int expectCaret;
    int beeps;
};

class Keys : public NumEdit, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, TypingFollowsTheSteps)
{
    const KeyCase &c = GetParam();
    TF_Numero *f = open();
    // Decimals are set before the text, so the key handling uses the case's place count.
    f->NumEdit1->SetDecimals(c.decimals);
    f->NumEdit1->setText(QString::fromUtf8(c.text));
    f->NumEdit1->setCursorPosition(c.caret);
    // Clearing the selection makes the key act at the caret instead of replacing selected text.
    f->NumEdit1->deselect();
    // typed[0] becomes the event text, so Backspace sends "\b".
    QTest::keyClick(f->NumEdit1, Qt::Key(c.key), Qt::NoModifier, c.typed[0]);
    EXPECT_EQ(f->NumEdit1->text().toStdString(), c.expectText) << c.name;
    EXPECT_EQ(f->NumEdit1->cursorPosition(), c.expectCaret) << c.name;
    EXPECT_EQ(f->NumEdit1->BeepCount(), c.beeps) << c.name;
}

// "12345" with the caret at 1 and a comma becomes "1,23": the separator goes in at the caret, the
// decimals are cut to two places, and the caret lands after the separator. A minus toggles the
// sign and moves the caret by one. A minus on "0" does nothing and does not beep. A third decimal
// at the end is refused with a beep.
INSTANTIATE_TEST_SUITE_P(
    NumEditKeys, Keys,
    ::testing::Values(
        KeyCase{"full stop becomes comma", "12", 2, 2, Qt::Key_Period, ".", "12,", 3, 0},
        KeyCase{"letter beeps", "12", 2, 2, Qt::Key_A, "a", "12", 2, 1},
        KeyCase{"third decimal at end beeps", "1,23", 4, 2, Qt::Key_4, "4", "1,23", 4, 1},
        KeyCase{"digit inside full decimals keeps two", "1,23", 2, 2, Qt::Key_9, "9", "1,92", 3, 0},
        KeyCase{"minus mid number", "123", 1, 2, Qt::Key_Minus, "-", "-123", 2, 0},
        KeyCase{"minus on negative", "-123", 2, 2, Qt::Key_Minus, "-", "123", 1, 0},
        KeyCase{"minus on zero", "0", 1, 2, Qt::Key_Minus, "-", "0", 1, 0},
        KeyCase{"second separator jumps behind the first", "1,23", 0, 2, Qt::Key_Comma, ",", "1,23", 2, 0},
        KeyCase{"separator cuts to the places", "12345", 1, 2, Qt::Key_Comma, ",", "1,23", 2, 0},
        KeyCase{"no separator without decimals", "12", 2, 0, Qt::Key_Comma, ",", "12", 2, 1},
        KeyCase{"nothing before the sign", "-5", 0, 2, Qt::Key_7, "7", "-5", 0, 1},
        KeyCase{"backspace inside full decimals", "1,23", 3, 2, Qt::Key_Backspace, "\b", "1,3", 2, 0},
        KeyCase{"backspace at end", "1,23", 4, 2, Qt::Key_Backspace, "\b", "1,2", 3, 0}),
    [](const auto &info) {
        // The same name cleanup as the layout cases: every non-alphanumeric character becomes '_'.
        std::string n = info.param.name;
        for (char &ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(NumEdit, MinusOverAllTheTextReplacesIt)
{
    TF_Numero *f = open();
    // Setting the value 45 before selecting everything means the minus replaces the whole text.
    f->NumEdit1->SetValue(45);
    f->NumEdit1->selectAll();
    QTest::keyClick(f->NumEdit1, Qt::Key_Minus, Qt::NoModifier);
    EXPECT_EQ(f->NumEdit1->text(), QStringLiteral("-"));
    // A lone "-" reads as 0.
    EXPECT_DOUBLE_EQ(f->NumEdit1->Value(), 0);
}

TEST_F(NumEdit, OutOfRangeRefusesTheExitOnce)
{
    TF_Numero *f = open();
    f->NumEdit1->SetMinValue(10);
    f->NumEdit1->SetMaxValue(20);
    // The handler counts calls. Its count shows the exit is refused once per attempt and not
    // repeated after the value is fixed.
    f->NumEdit1->OnOutOfRange.set([f](rt::Component *) { ++f->outOfRange; });
    f->NumEdit1->SetValue(25);
    f->NumEdit1->deselect();
    // 25 lies outside 10..20, so Tab keeps the focus on the edit and selects all its text for
    // retyping.
    press(Qt::Key_Tab);
    EXPECT_EQ(f->outOfRange, 1);
    EXPECT_EQ(focused(), f->NumEdit1);
    EXPECT_EQ(f->ActiveControl(), f->NumEdit1);
    EXPECT_EQ(f->NumEdit1->selectedText(), f->NumEdit1->text());

    f->NumEdit1->SetValue(15);
    // 15 is inside the range, so Tab moves on without another OnOutOfRange call.
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), f->Edit1);
    EXPECT_EQ(f->outOfRange, 1);
}

TEST_F(NumEdit, BothBoundsApplyAsSoonAsOneIsSet)
{
    TF_Numero *f = open();
    // Only the minimum changes, and the maximum stays 0. Then 0.5 is below 1, while 1 and 5 are
    // above 0, so all three are refused with one beep each.
    f->NumEdit1->SetMinValue(1);
    for (double v : {0.5, 1.0, 5.0}) {
        f->NumEdit1->SetValue(v);
        EXPECT_FALSE(f->Edit1->SetFocus()) << v;
        EXPECT_EQ(focused(), f->NumEdit1) << v;
    }
    EXPECT_EQ(f->NumEdit1->BeepCount(), 3);
    // Both bounds at 0 mean no range check.
    f->NumEdit1->SetMinValue(0);
    f->NumEdit1->SetValue(123);
    EXPECT_TRUE(f->Edit1->SetFocus()); // no range at all
}

TEST_F(NumEdit, SeparatorsOnlyWhileUnfocused)
{
    TF_Numero *f = open();
    f->NumEdit1->SetValue(1234567.5);
    // While focused, the text has no thousands separators but is padded to the two decimal places.
    EXPECT_EQ(f->NumEdit1->text(), QStringLiteral("1234567,50"));
    EXPECT_EQ(f->NumEdit1->DisplayText(), QStringLiteral("1.234.567,50"));
    f->NumEdit1->SetShowSeparator(false);
    EXPECT_EQ(f->NumEdit1->DisplayText(), QStringLiteral("1234567,50"));
    f->NumEdit1->SetShowSeparator(true);

    // a text typed with separators is read and rewritten in fixed notation on entering
    f->Edit1->SetFocus();
    f->NumEdit1->setText(QStringLiteral("-9.876,5"));
    // On entering, the dotted text is read and rewritten as "-9876,50", then fully selected.
    EXPECT_TRUE(f->NumEdit1->SetFocus());
    EXPECT_EQ(f->NumEdit1->text(), QStringLiteral("-9876,50"));
    EXPECT_EQ(f->NumEdit1->selectedText(), f->NumEdit1->text());

    f->NumEdit1->SetDecimals(0);
    // With no decimals, -9876.50 is rounded to -9877.
    EXPECT_EQ(f->NumEdit1->text(), QStringLiteral("-9877"));

    // the unfocused control paints something else than the raw text
    f->Edit1->SetFocus();
    f->NumEdit1->SetValue(1234567);
    const QImage withSeparators = f->NumEdit1->grab().toImage();
    f->NumEdit1->SetShowSeparator(false);
    // The painted image changes with the separator setting. So the unfocused control paints the
    // formatted text, not the raw one.
    EXPECT_NE(f->NumEdit1->grab().toImage(), withSeparators);
}

} // namespace
