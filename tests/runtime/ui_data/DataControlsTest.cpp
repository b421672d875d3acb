// Data-aware controls on a form: the editor posts its text on exit and on a save that never left it,
// the first keystroke edits the record, a refused value keeps the focus, choice controls write their
// values (the lookup combo its key), and the navigator moves and edits.
#include "../ui/UiTestSupport.h"
#include "db/MemTable.h"
#include "ui/DBCtrls.h"

using namespace uitest;
using rt::Value;

namespace {

// Test form built in CreateComponents: T holds two records edited through DS, T_Cidade feeds the
// lookup combo, and every data control is bound to DS.
class TF_Cliente : public ui::Form {
    RT_CLASS("TF_Cliente", ui::Form)
public:
    using ui::Form::Form;
    db::MemTable *T = nullptr, *T_Cidade = nullptr;
    db::DataSource *DS = nullptr, *DS_Cidade = nullptr;
    ui::DBEdit *E_Nome = nullptr, *E_Valor = nullptr;
    ui::DBLookupComboBox *CB_Cidade = nullptr;
    ui::DBCheckBox *CK_Ativo = nullptr;
    ui::DBRadioGroup *RG_Tipo = nullptr;
    ui::DBNavigator *Nav = nullptr;

protected:
    void CreateComponents() override
    {
        SetClientWidth(400);
        SetClientHeight(260);
        T = new db::MemTable(this);
        T->addField("ID", db::FieldType::Integer);
        T->addField("NOME", db::FieldType::String, 30);
        // This format is used while the editor does not have the focus; the tests expect "10,50",
        // with a comma before the decimals.
        T->addField("VALOR", db::FieldType::Float)->setDisplayFormat("#,##0.00");
        T->addField("CIDADE", db::FieldType::Integer);
        T->addField("ATIVO", db::FieldType::String, 1);
        T->addField("TIPO", db::FieldType::String, 1);
        // The table must be open before records are appended; first() puts the cursor on the first
        // record, which the tests read straight after showing the form.
        T->open();
        T->appendRecord({1, "Ana", 10.5, 1, "S", "F"});
        T->appendRecord({2, "Bruno", 20.0, 2, "N", "J"});
        T->first();
        DS = new db::DataSource(this);
        DS->setDataSet(T);
        T_Cidade = new db::MemTable(this);
        T_Cidade->addField("COD", db::FieldType::Integer);
        T_Cidade->addField("NOME", db::FieldType::String, 30);
        T_Cidade->open();
        T_Cidade->appendRecord({1, "Curitiba"});
        T_Cidade->appendRecord({2, "Joinville"});
        T_Cidade->appendRecord({3, "Londrina"});
        DS_Cidade = new db::DataSource(this);
        DS_Cidade->setDataSet(T_Cidade);

        // E_Nome (top 10) and E_Valor (top 40) are stacked; open() expects E_Nome to have the
        // focus once the form is shown.
        E_Nome = edit<ui::DBEdit>("E_Nome", "NOME", 10);
        E_Valor = edit<ui::DBEdit>("E_Valor", "VALOR", 40);
        CB_Cidade = new ui::DBLookupComboBox(this, this);
        CB_Cidade->setName("CB_Cidade");
        CB_Cidade->SetBounds(10, 70, 150, 24);
        // The combo lists T_Cidade rows, shows their NOME, and writes the chosen row's COD into
        // CIDADE of T.
        CB_Cidade->SetListSource(DS_Cidade);
        CB_Cidade->SetKeyField("COD");
        CB_Cidade->SetListField("NOME");
        CB_Cidade->SetDataSource(DS);
        CB_Cidade->SetDataField("CIDADE");
        CK_Ativo = new ui::DBCheckBox(this, this);
        CK_Ativo->setName("CK_Ativo");
        CK_Ativo->SetBounds(10, 100, 150, 22);
        // "S" in ATIVO shows as checked and "N" as unchecked; unchecking writes "N".
        CK_Ativo->SetValueChecked("S");
        CK_Ativo->SetValueUnchecked("N");
        CK_Ativo->SetDataSource(DS);
        CK_Ativo->SetDataField("ATIVO");
        RG_Tipo = new ui::DBRadioGroup(this, this);
        RG_Tipo->setName("RG_Tipo");
        RG_Tipo->SetBounds(200, 10, 150, 80);
        // Items and values are paired by index: index 0 shows the first caption and writes "F",
        // index 1 writes "J".
        RG_Tipo->SetItems({"Física", "Jurídica"});
        RG_Tipo->SetValues({"F", "J"});
        RG_Tipo->SetDataSource(DS);
        RG_Tipo->SetDataField("TIPO");
        Nav = new ui::DBNavigator(this, this);
        Nav->setName("Nav");
        Nav->SetBounds(10, 200, 240, 25);
        Nav->SetDataSource(DS);
    }

private:
    // Creates a bound editor of type E at left 10 with the given top; it reads DS, so it must run
    // after DS has been created.
    template <class E>
    E *edit(const char *name, const char *field, int top)
    {
        auto *e = new E(this, this);
        e->setName(name);
        e->SetBounds(10, top, 150, 22);
        e->SetDataSource(DS);
        e->SetDataField(field);
        return e;
    }
};

class DataControls : public ScriptedUi {
protected:
    // Shows a new form and checks that the focus landed on E_Nome; the fixture frees the form
    // after the test.
    TF_Cliente *open()
    {
        TF_Cliente *f = make<TF_Cliente>();
        f->Show();
        EXPECT_EQ(focused(), f->E_Nome);
        return f;
    }
    // Sends the keys to whatever widget has the focus at that moment, so a test must place the
    // focus first.
    static void type(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }
};

TEST_F(DataControls, EditorShowsTheFieldAndFollowsTheCursor)
{
    TF_Cliente *f = open();
    EXPECT_EQ(f->E_Nome->text(), "Ana");
    EXPECT_EQ(f->E_Valor->text(), "10,50"); // the field's display format while not focused
    f->T->next();
    EXPECT_EQ(f->E_Nome->text(), "Bruno");
    EXPECT_EQ(f->E_Valor->text(), "20,00");
    // Rebound while focused, the control shows the plain value "20" rather than the display
    // format.
    f->E_Nome->SetDataField("VALOR"); // rebinding at run time
    EXPECT_EQ(f->E_Nome->text(), "20");
}

TEST_F(DataControls, TypedTextReachesTheFieldOnExit)
{
    TF_Cliente *f = open();
    // Selecting everything makes the typed text replace the old value.
    f->E_Nome->selectAll();
    type("Maria");
    // The first keystroke puts T in Edit, but the field keeps its old value until the editor is
    // left.
    EXPECT_EQ(f->T->state(), db::DataSetState::Edit);
    EXPECT_EQ(f->T->fieldByName("NOME")->asString(), "Ana"); // still in the control
    // Tab moves the focus to E_Valor; leaving the editor writes its text into the field without
    // posting the record.
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), f->E_Valor);
    EXPECT_EQ(f->T->fieldByName("NOME")->asString(), "Maria");
    f->T->post();
    EXPECT_EQ(f->T->fieldByName("NOME")->asString(), "Maria");
    EXPECT_EQ(f->T->recNo(), 1);
}

TEST_F(DataControls, ASaveWithoutLeavingTheEditorPostsItsText)
{
    TF_Cliente *f = open();
    f->E_Nome->selectAll();
    type("Joana");
    ASSERT_EQ(focused(), f->E_Nome);
    f->T->post(); // the save button of a toolbar never takes the focus
    EXPECT_EQ(f->T->state(), db::DataSetState::Browse);
    EXPECT_EQ(f->T->fieldByName("NOME")->asString(), "Joana");
    EXPECT_EQ(f->E_Nome->text(), "Joana");
}

// prepare changes one condition before a keystroke; expectState and expectText show whether that
// keystroke was accepted.
struct AutoEditCase {
    const char *name;
    std::function<void(TF_Cliente *)> prepare;
    db::DataSetState expectState;
    const char *expectText;
};

class AutoEdit : public DataControls, public ::testing::WithParamInterface<AutoEditCase> {};

TEST_P(AutoEdit, FirstKeystrokeEditsTheRecordWhenItMay)
{
    const AutoEditCase &c = GetParam();
    TF_Cliente *f = open();
    c.prepare(f);
    // Moves the cursor to the end without selecting, so an accepted "x" is appended to the
    // existing text.
    f->E_Nome->end(false);
    type("x");
    EXPECT_EQ(f->T->state(), c.expectState) << c.name;
    EXPECT_EQ(f->E_Nome->text(), c.expectText) << c.name;
}

// Only the default case and a record already in Edit accept the key; AutoEdit off, or a read-only
// data set, field or control, keeps Browse and the text unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoEdit,
    ::testing::Values(AutoEditCase{"auto edit", [](TF_Cliente *) {}, db::DataSetState::Edit, "Anax"},
                      AutoEditCase{"auto edit off", [](TF_Cliente *f) { f->DS->setAutoEdit(false); }, db::DataSetState::Browse, "Ana"},
                      AutoEditCase{"read-only data set", [](TF_Cliente *f) { f->T->setReadOnly(true); }, db::DataSetState::Browse, "Ana"},
                      AutoEditCase{"read-only field", [](TF_Cliente *f) { f->T->fieldByName("NOME")->setReadOnly(true); },
                                   db::DataSetState::Browse, "Ana"},
                      AutoEditCase{"read-only control", [](TF_Cliente *f) { f->E_Nome->SetReadOnly(true); },
                                   db::DataSetState::Browse, "Ana"},
                      AutoEditCase{"already editing", [](TF_Cliente *f) { f->T->edit(); }, db::DataSetState::Edit, "Anax"}),
    [](const auto &info) {
        std::string n = info.param.name;
        for (char &ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(DataControls, ARefusedValueKeepsTheFocusAndTheTypedText)
{
    TF_Cliente *f = open();
    // Raising an exception in OnValidate refuses the value; here any name that begins with "X" is
    // refused.
    f->T->fieldByName("NOME")->OnValidate.set([](db::Field &fl) {
        if (fl.asString().startsWith("X")) throw rt::Exception("Nome inválido");
    });
    f->E_Nome->selectAll();
    type("Xavier");
    // The scripted answer is queued before the refusal's message appears and is used up by it; the
    // fixture's teardown fails if answers are left over.
    ui::App().Answer(ui::mrOk, "Nome inválido");
    // The refused exit keeps the focus on the editor and the typed text in the control, while the
    // field keeps its old value.
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), f->E_Nome);
    EXPECT_EQ(f->E_Nome->text(), "Xavier");
    EXPECT_EQ(f->T->fieldByName("NOME")->asString(), "Ana");
    EXPECT_EQ(ui::App().Messages(), QStringList{"Nome inválido"});

    // a save refuses the same way and keeps the record in Edit
    ui::App().Answer(ui::mrOk, "Nome inválido");
    // Posting raises the same refusal; run through the application and answered by the queued
    // mrOk, it leaves T in Edit.
    ui::App().Run([f] { f->T->post(); });
    EXPECT_EQ(f->T->state(), db::DataSetState::Edit);

    f->E_Nome->selectAll();
    // A valid value afterwards passes validation, and Tab moves on to E_Valor.
    type("Vera");
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), f->E_Valor);
    EXPECT_EQ(f->T->fieldByName("NOME")->asString(), "Vera");
}

TEST_F(DataControls, AWrongNumberIsRefusedOnExit)
{
    TF_Cliente *f = open();
    f->E_Valor->SetFocus();
    f->E_Valor->selectAll();
    // "12,5" is read as 12.5, so a comma is taken as the decimal separator.
    type("12,5");
    press(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(f->T->fieldByName("VALOR")->asFloat(), 12.5);
    f->E_Valor->SetFocus();
    f->E_Valor->selectAll();
    // "doze" is not a number: the exit is refused with a dialog answered by the mrOk queued below,
    // and the field keeps 12.5.
    type("doze");
    ui::App().Answer(ui::mrOk);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), f->E_Valor);
    EXPECT_DOUBLE_EQ(f->T->fieldByName("VALOR")->asFloat(), 12.5);
}

TEST_F(DataControls, LookupComboWritesTheKeyAndShowsTheListText)
{
    TF_Cliente *f = open();
    ASSERT_EQ(f->CB_Cidade->count(), 3);
    EXPECT_EQ(f->CB_Cidade->currentText(), "Curitiba");
    EXPECT_EQ(f->CB_Cidade->KeyValue(), Value(1));
    // Index 2 is the third list row, whose COD is 3; that key is what lands in CIDADE.
    emit f->CB_Cidade->activated(2); // the user picks "Londrina"
    EXPECT_EQ(f->T->state(), db::DataSetState::Edit);
    EXPECT_EQ(f->T->fieldByName("CIDADE")->asInteger(), 3);
    f->T->post();
    f->T->next();
    EXPECT_EQ(f->CB_Cidade->currentText(), "Joinville");
    f->T->fieldByName("CIDADE"); // a key missing from the list shows nothing
    f->T->edit();
    // 9 is not a COD in T_Cidade, so no item is selected; cancel brings back the stored key and
    // its text.
    f->T->fieldByName("CIDADE")->setAsInteger(9);
    EXPECT_EQ(f->CB_Cidade->currentIndex(), -1);
    f->T->cancel();
    EXPECT_EQ(f->CB_Cidade->currentText(), "Joinville");
}

TEST_F(DataControls, ChoiceControlsWriteTheirValues)
{
    TF_Cliente *f = open();
    EXPECT_TRUE(f->CK_Ativo->Checked());
    EXPECT_EQ(f->RG_Tipo->ItemIndex(), 0);
    // Each change writes the mapped value and puts T in Edit; cancel restores both controls.
    f->CK_Ativo->SetChecked(false);
    EXPECT_EQ(f->T->fieldByName("ATIVO")->asString(), "N");
    f->RG_Tipo->SetItemIndex(1);
    EXPECT_EQ(f->T->fieldByName("TIPO")->asString(), "J");
    EXPECT_EQ(f->T->state(), db::DataSetState::Edit);
    f->T->cancel();
    EXPECT_TRUE(f->CK_Ativo->Checked());
    EXPECT_EQ(f->RG_Tipo->ItemIndex(), 0);
    // The second record holds "N" and "J", so the check box is cleared and the radio value reads
    // "J".
    f->T->next();
    EXPECT_FALSE(f->CK_Ativo->Checked());
    EXPECT_EQ(f->RG_Tipo->Value(), "J");
    EXPECT_EQ(f->T->state(), db::DataSetState::Browse); // showing a row writes nothing
}

TEST_F(DataControls, NavigatorButtonsFollowTheStateAndConfirmDeletes)
{
    TF_Cliente *f = open();
    f->Nav->SetVisibleButtons({ui::NavigateBtn::Insert, ui::NavigateBtn::Delete});
    // Post is disabled while T is browsing.
    EXPECT_FALSE(f->Nav->ButtonEnabled(ui::NavigateBtn::Post));
    EXPECT_TRUE(f->Nav->BtnClick(ui::NavigateBtn::Next));
    EXPECT_EQ(f->T->recNo(), 2);
    // Insert puts T in Insert state, which enables Post and disables Delete.
    EXPECT_TRUE(f->Nav->BtnClick(ui::NavigateBtn::Insert));
    EXPECT_EQ(f->T->state(), db::DataSetState::Insert);
    EXPECT_TRUE(f->Nav->ButtonEnabled(ui::NavigateBtn::Post));
    EXPECT_FALSE(f->Nav->ButtonEnabled(ui::NavigateBtn::Delete));
    f->Nav->BtnClick(ui::NavigateBtn::Cancel);
    // The cancel answer to the confirmation keeps the record; once confirmation is off, Delete
    // removes one without a dialog, taking the count from 2 to 1.
    ui::App().Answer(ui::mrCancel, "Excluir registro?");
    f->Nav->BtnClick(ui::NavigateBtn::Delete);
    EXPECT_EQ(f->T->recordCount(), 2);
    f->Nav->SetConfirmDelete(false);
    f->Nav->BtnClick(ui::NavigateBtn::Delete);
    EXPECT_EQ(f->T->recordCount(), 1);
}

} // namespace
