#pragma once
// Data-aware controls. Each one talks to its field through a db::FieldDataLink on a DataSource (the
// source, possibly another form's, and the field name can change at run time) and so shares the data
// set's record-editing engine with every other control and grid on it.
//
// Editors (DBEdit, DBMemo, DBComboBox, DBDateEdit, DBCalcEdit): the first keystroke puts the data set
// into Edit (the source's AutoEdit); the typed text goes to the field when the control is left and when
// the data set asks for it (UpdateRecord, which Post runs). A field that refuses the text (conversion or
// OnValidate) keeps the focus in the control with the text as typed. Choice controls (DBCheckBox,
// DBRadioGroup, DBLookupComboBox) write the field as soon as the user chooses.
#include "db/DataSource.h"
#include "ui/StdCtrls.h"

#include <QToolButton>

namespace ui {

// The link every data-aware control holds, with the original's property names.
class FieldBinding {
public:
    db::DataSource *DataSource() const { return m_link.dataSource(); }
    void SetDataSource(db::DataSource *s) { m_link.setDataSource(s); }
    QString DataField() const { return m_link.fieldName(); }
    void SetDataField(const QString &name) { m_link.setFieldName(name); }
    // The bound field; null while the data set is closed or the name is unknown.
    db::Field *Field() const { return m_link.field(); }
    db::FieldDataLink &Link() { return m_link; }

protected:
    // Puts the data set into Edit for a change by the user; false when it cannot be edited.
    bool beginChange();
    // A choice by the user: edit, write the field; when that cannot be done or is refused, `show`
    // puts the control back to the field's value (a refusal is rethrown). False when nothing was written.
    bool writeChoice(const std::function<void(db::Field &)> &write, const std::function<void()> &show);
    db::FieldDataLink m_link;
};

class DBEdit : public Edit, public FieldBinding {
    RT_CLASS("TDBEdit", Edit)
public:
    DBEdit(rt::Component *owner, QWidget *parent);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);
    // Posts the typed text to the field (raises what the field raises).
    void UpdateRecord() { m_link.updateRecord(); }
    void DoExit() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    virtual bool acceptsChar(QChar) const { return true; }
    void showField();

private:
    void applyReadOnly();
    bool m_readOnly = false;
};

// Number editor bound to a numeric field: digits, the decimal separator and the sign only, right-aligned.
class DBCalcEdit : public DBEdit {
    RT_CLASS("TDBCalcEdit", DBEdit)
public:
    DBCalcEdit(rt::Component *owner, QWidget *parent);

protected:
    bool acceptsChar(QChar c) const override;
};

class DBCurrencyEdit : public DBCalcEdit {
    RT_CLASS("TDBCurrencyEdit", DBCalcEdit)
public:
    using DBCalcEdit::DBCalcEdit;
};

class DBMemo : public Memo, public FieldBinding {
    RT_CLASS("TDBMemo", Memo)
public:
    DBMemo(rt::Component *owner, QWidget *parent);
    void SetReadOnly(bool on);
    void DoExit() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_readOnly = false;
    bool m_showing = false;
};

class DBText : public Label, public FieldBinding {
    RT_CLASS("TDBText", Label)
public:
    DBText(rt::Component *owner, QWidget *parent);
};

class DBCheckBox : public CheckBox, public FieldBinding {
    RT_CLASS("TDBCheckBox", CheckBox)
public:
    DBCheckBox(rt::Component *owner, QWidget *parent);
    QString ValueChecked() const { return m_checked; }
    void SetValueChecked(const QString &v) { m_checked = v; showField(); }
    QString ValueUnchecked() const { return m_unchecked; }
    void SetValueUnchecked(const QString &v) { m_unchecked = v; showField(); }
    void Click() override;

private:
    void showField();
    QString m_checked = QStringLiteral("True"), m_unchecked = QStringLiteral("False");
    bool m_showing = false;
};

class DBComboBox : public ComboBox, public FieldBinding {
    RT_CLASS("TDBComboBox", ComboBox)
public:
    DBComboBox(rt::Component *owner, QWidget *parent);
    void DoExit() override;

private:
    void showField();
    bool m_showing = false;
};

// Shows the list field of a list data set and writes the key field's value into its own field.
class DBLookupComboBox : public ComboBox, public FieldBinding {
    RT_CLASS("TDBLookupComboBox", ComboBox)
public:
    DBLookupComboBox(rt::Component *owner, QWidget *parent);
    db::DataSource *ListSource() const { return m_list.dataSource(); }
    void SetListSource(db::DataSource *s) { m_list.setDataSource(s); }
    QString KeyField() const { return m_keyField; }
    void SetKeyField(const QString &f) { m_keyField = f; reloadList(); }
    QString ListField() const { return m_listField; }
    void SetListField(const QString &f) { m_listField = f; reloadList(); }
    // The key of the item shown (Null when none).
    rt::Value KeyValue() const;
    // Chooses the item of this key and writes it to the field, as the user does.
    void SetKeyValue(const rt::Value &key);
    // Reads the list data set again.
    void reloadList();

private:
    struct ListLink : db::DataLink {
        DBLookupComboBox *owner = nullptr;
        void activeChanged() override { owner->reloadList(); }
        void dataSetChanged() override { owner->reloadList(); }
        void dataSetScrolled(int) override {}
    };
    void showField();
    void chosen(int index);
    ListLink m_list;
    QString m_keyField, m_listField;
    std::vector<rt::Value> m_keys;
    bool m_showing = false;
};

class DBRadioGroup : public RadioGroup, public FieldBinding {
    RT_CLASS("TDBRadioGroup", RadioGroup)
public:
    DBRadioGroup(rt::Component *owner, QWidget *parent);
    // The field value of each item (the item's caption when missing).
    const rt::StringList &Values() const { return m_values; }
    void SetValues(const rt::StringList &v) { m_values = v; showField(); }
    QString Value() const;
    void Click() override;

private:
    void showField();
    QString valueOf(int item) const;
    rt::StringList m_values;
    bool m_showing = false;
};

class DBDateEdit : public DateEdit, public FieldBinding {
    RT_CLASS("TDBDateEdit", DateEdit)
public:
    DBDateEdit(rt::Component *owner, QWidget *parent);
    void SetReadOnly(bool on);
    void DoExit() override;
    rt::Event<void(rt::Component *)> OnCloseUp;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void showField();
    bool m_readOnly = false;
    bool m_showing = false;
};

enum class NavigateBtn { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

// Buttons that move and edit a data source's data set; VisibleButtons picks a subset.
class DBNavigator : public ControlOf<QWidget> {
    RT_CLASS("TDBNavigator", Control)
public:
    DBNavigator(rt::Component *owner, QWidget *parent);
    db::DataSource *DataSource() const { return m_link.dataSource(); }
    void SetDataSource(db::DataSource *s) { m_link.setDataSource(s); }
    void SetVisibleButtons(const std::vector<NavigateBtn> &buttons);
    bool ConfirmDelete() const { return m_confirmDelete; }
    void SetConfirmDelete(bool on) { m_confirmDelete = on; }
    // Runs a button as a click does (inside the exception hook); false when it failed.
    bool BtnClick(NavigateBtn b);
    bool ButtonEnabled(NavigateBtn b) const;
    bool IsFocusTarget() const override { return false; }
    rt::Event<void(rt::Component *, NavigateBtn)> BeforeAction;
    rt::Event<void(rt::Component *, NavigateBtn)> OnNavClick;

private:
    struct Link : db::DataLink {
        DBNavigator *owner = nullptr;
        void activeChanged() override { owner->updateButtons(); }
        void editingChanged() override { owner->updateButtons(); }
        void dataSetChanged() override { owner->updateButtons(); }
    };
    void updateButtons();
    void run(NavigateBtn b);
    void layoutButtons();
    Link m_link;
    std::vector<QToolButton *> m_buttons;
    std::vector<NavigateBtn> m_visible;
    bool m_confirmDelete = true;
};

} // namespace ui
