#pragma once
// DataSource: the link between a data set and the controls that show it. It forwards the data set's
// notifications to its data links and raises OnDataChange (field or record changed, scroll),
// OnStateChange and OnUpdateData (the controls are about to give their text to the fields).
// DataLink: what a data-aware control or grid holds; override the callbacks it needs.
// FieldDataLink: a data link bound to one field by name, with callbacks as slots, for single-field
// editors (the one editing engine: edit() puts the data set into Edit when the source allows it,
// modified() marks the control's text as pending, updateRecord() hands it over through onUpdateData).
#include "core/Component.h"
#include "core/Event.h"
#include "db/DataSet.h"

#include <functional>
#include <vector>

namespace db {

class DataLink;

class DataSource : public rt::Component {
    RT_CLASS("TDataSource", rt::Component)

public:
    explicit DataSource(rt::Component *owner = nullptr);
    ~DataSource() override;

    DataSet *dataSet() const { return m_dataSet; }
    void setDataSet(DataSet *ds);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    // Controls may put the data set into Edit on the first keystroke.
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on) { m_autoEdit = on; }
    // The data set's state, Inactive when disabled or without a data set.
    DataSetState state() const;
    // Puts a browsing data set into Edit when autoEdit is on.
    void edit();

    rt::Event<void(DataSource &, Field *)> OnDataChange;
    rt::Event<void(DataSource &)> OnStateChange;
    rt::Event<void(DataSource &)> OnUpdateData;

    const std::vector<DataLink *> &links() const { return m_links; }

    // Internal to DataSet and DataLink.
    void dataEvent(DataEvent event, Field *field);
    void addLink(DataLink *link);
    void removeLink(DataLink *link);
    void dataSetDestroyed() { m_dataSet = nullptr; }

private:
    void notifyLinks(DataEvent event, Field *field);
    DataSet *m_dataSet = nullptr;
    bool m_enabled = true;
    bool m_autoEdit = true;
    DataSetState m_lastState = DataSetState::Inactive;
    std::vector<DataLink *> m_links;
};

class DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink &) = delete;
    DataLink &operator=(const DataLink &) = delete;

    DataSource *dataSource() const { return m_source; }
    void setDataSource(DataSource *source);
    DataSet *dataSet() const;
    // The source has an open data set and is enabled.
    bool active() const { return m_active; }
    // The data set is in Edit or Insert.
    bool editing() const { return m_editing; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }
    // Puts the data set into Edit through the source (autoEdit); true when it is editing afterwards.
    bool edit();
    // Hands pending control text to the fields (runs updateData()).
    void updateRecord();

    // Callbacks.
    virtual void activeChanged() {}
    virtual void editingChanged() {}
    virtual void dataSetChanged() { recordChanged(nullptr); }
    virtual void dataSetScrolled(int /*distance*/) { dataSetChanged(); }
    virtual void layoutChanged() { dataSetChanged(); }
    virtual void recordChanged(Field * /*field*/) {}
    virtual void updateData() {}
    virtual void checkBrowseMode() {}
    virtual void focusControl(Field * /*field*/) {}

    // Internal to DataSource.
    void dataEvent(DataEvent event, Field *field);
    void sourceDestroyed() { m_source = nullptr; updateState(); }
    void updateState();

private:
    DataSource *m_source = nullptr;
    bool m_active = false, m_editing = false, m_readOnly = false, m_updating = false;
};

class FieldDataLink : public DataLink {
public:
    const QString &fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);
    // The bound field, null while inactive or when the name is not found.
    Field *field() const { return m_field; }
    // The field can be written (data set modifiable, field not read-only, link not read-only).
    bool canModify() const;
    // Marks the control's text as pending, to be handed over by updateRecord().
    void modified() { m_modified = true; }
    bool isModified() const { return m_modified; }
    // Forgets pending text and shows the field again (onDataChange).
    void reset();

    std::function<void()> onDataChange;   // show the field's value
    std::function<void()> onEditingChange;
    std::function<void()> onActiveChange;
    std::function<void()> onUpdateData;   // write the control's text into the field
    std::function<void()> onFocusControl; // take the focus: the field asked for it

protected:
    void activeChanged() override;
    void editingChanged() override;
    void layoutChanged() override;
    void recordChanged(Field *field) override;
    void updateData() override;
    void focusControl(Field *field) override;

private:
    void bindField();
    QString m_fieldName;
    Field *m_field = nullptr;
    bool m_modified = false;
};

} // namespace db
