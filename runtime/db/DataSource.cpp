/*
 * Relays a data set's notifications to the controls bound to it. A DataSource registers with one
 * DataSet and keeps a list of DataLinks; its dataEvent() passes each event to those links and
 * raises OnStateChange, OnDataChange or OnUpdateData. DataLink turns each event into a virtual
 * hook, and FieldDataLink narrows those hooks to one named field and forwards them to its
 * callbacks. Registration is kept on both sides, so destroying or reassigning a source or link
 * unregisters it first.
 */
#include "db/DataSource.h"

#include <algorithm>

namespace db {

DataSource::DataSource(rt::Component *owner) : rt::Component(owner) {}

DataSource::~DataSource()
{
    if (m_dataSet) m_dataSet->removeDataSource(this);
    // Iterates a copy so that a link which drops itself in sourceDestroyed() does not disturb the
    // loop.
    const auto links = m_links;
    for (DataLink *l : links) l->sourceDestroyed();
}

void DataSource::setDataSet(DataSet *ds)
{
    if (ds == m_dataSet) return;
    if (m_dataSet) m_dataSet->removeDataSource(this);
    m_dataSet = ds;
    if (m_dataSet) m_dataSet->addDataSource(this);
    // UpdateState goes first because it moves m_lastState off Inactive; otherwise dataEvent()
    // would drop the LayoutChange that follows.
    dataEvent(DataEvent::UpdateState, nullptr);
    if (state() != DataSetState::Inactive) dataEvent(DataEvent::LayoutChange, nullptr);
}

void DataSource::setEnabled(bool on)
{
    if (on == m_enabled) return;
    m_enabled = on;
    dataEvent(DataEvent::UpdateState, nullptr);
    if (state() != DataSetState::Inactive) dataEvent(DataEvent::DataSetChange, nullptr);
}

DataSetState DataSource::state() const
{
    // A disabled source, or one without a data set, reports Inactive, so its links behave as if
    // the data set were closed.
    return (m_enabled && m_dataSet) ? m_dataSet->state() : DataSetState::Inactive;
}

void DataSource::edit()
{
    // Only Browse is switched to Edit; nothing happens in Edit or Insert, or without m_autoEdit.
    if (m_autoEdit && state() == DataSetState::Browse) m_dataSet->edit();
}

void DataSource::notifyLinks(DataEvent event, Field *field)
{
    const auto links = m_links; // a callback may drop its link
    for (DataLink *l : links)
        if (std::find(m_links.begin(), m_links.end(), l) != m_links.end()) l->dataEvent(event, field);
}

void DataSource::dataEvent(DataEvent event, Field *field)
{
    if (event == DataEvent::UpdateState) {
        DataSetState s = state();
        // The Filter state is never passed on. UpdateState reaches the links and OnStateChange
        // only when the reported state differs from the last one.
        if (s == DataSetState::Filter) return;
        if (s != m_lastState) {
            m_lastState = s;
            notifyLinks(event, nullptr);
            OnStateChange(*this);
        }
        return;
    }
    // Other events are dropped while the last reported state is Inactive. OnDataChange receives
    // the field only for FieldChange, and CheckBrowseMode and FocusControl reach only the links.
    if (m_lastState == DataSetState::Inactive) return;
    notifyLinks(event, field);
    switch (event) {
    case DataEvent::FieldChange:
    case DataEvent::RecordChange:
    case DataEvent::DataSetChange:
    case DataEvent::DataSetScroll:
    case DataEvent::LayoutChange:
        OnDataChange(*this, event == DataEvent::FieldChange ? field : nullptr);
        break;
    case DataEvent::UpdateRecord:
        OnUpdateData(*this);
        break;
    default:
        break;
    }
}

void DataSource::addLink(DataLink *link)
{
    // A link is added only once; removeLink() erases it wherever it appears.
    if (std::find(m_links.begin(), m_links.end(), link) == m_links.end()) m_links.push_back(link);
}

void DataSource::removeLink(DataLink *link) { std::erase(m_links, link); }

// ---------------------------------------------------------------------------------------------------

DataLink::~DataLink()
{
    if (m_source) m_source->removeLink(this);
}

void DataLink::setDataSource(DataSource *source)
{
    if (source == m_source) return;
    if (m_source) m_source->removeLink(this);
    m_source = source;
    if (m_source) m_source->addLink(this);
    updateState();
}

DataSet *DataLink::dataSet() const { return m_source ? m_source->dataSet() : nullptr; }

void DataLink::updateState()
{
    const DataSetState s = m_source ? m_source->state() : DataSetState::Inactive;
    const bool active = s != DataSetState::Inactive;
    // A read-only link is never editing. Each hook runs only when its flag actually changes.
    const bool editing = active && !m_readOnly && (s == DataSetState::Edit || s == DataSetState::Insert);
    if (active != m_active) {
        m_active = active;
        activeChanged();
    }
    if (editing != m_editing) {
        m_editing = editing;
        editingChanged();
    }
}

bool DataLink::edit()
{
    if (!m_readOnly && m_source) m_source->edit();
    // Returns the editing flag as updateState() last set it.
    return m_editing;
}

void DataLink::updateRecord()
{
    m_updating = true;
    // The guard clears m_updating even when updateData() throws. While the flag is set,
    // FieldChange and RecordChange are ignored, so a field written by updateData() does not reload
    // this link.
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_updating};
    updateData();
}

void DataLink::dataEvent(DataEvent event, Field *field)
{
    switch (event) {
    case DataEvent::UpdateState: updateState(); break;
    case DataEvent::FieldChange:
    case DataEvent::RecordChange:
        if (!m_updating) recordChanged(field);
        break;
    case DataEvent::DataSetChange: dataSetChanged(); break;
    // DataSetScroll carries no distance, so 0 is passed.
    case DataEvent::DataSetScroll: dataSetScrolled(0); break;
    case DataEvent::LayoutChange: layoutChanged(); break;
    case DataEvent::UpdateRecord: updateRecord(); break;
    case DataEvent::CheckBrowseMode: checkBrowseMode(); break;
    case DataEvent::FocusControl: focusControl(field); break;
    }
}

// ---------------------------------------------------------------------------------------------------

void FieldDataLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    bindField();
}

void FieldDataLink::bindField()
{
    DataSet *ds = dataSet();
    // A field is bound only while the link is active and the name is non-empty; an absent field
    // leaves m_field null. Rebinding discards any unsaved edit.
    m_field = (active() && ds && !m_fieldName.isEmpty()) ? ds->findField(m_fieldName) : nullptr;
    m_modified = false;
    if (onDataChange) onDataChange();
}

bool FieldDataLink::canModify() const
{
    DataSet *ds = dataSet();
    return !readOnly() && m_field && !m_field->readOnly() && ds && ds->canModifyData();
}

void FieldDataLink::reset()
{
    m_modified = false;
    if (onDataChange) onDataChange();
}

void FieldDataLink::activeChanged()
{
    bindField();
    if (onActiveChange) onActiveChange();
}

void FieldDataLink::editingChanged()
{
    if (!editing()) m_modified = false;
    if (onEditingChange) onEditingChange();
}

void FieldDataLink::layoutChanged() { bindField(); }

void FieldDataLink::recordChanged(Field *field)
{
    // A null field means the whole record changed; otherwise only a change to this link's own
    // field refreshes it.
    if (field && field != m_field) return;
    m_modified = false;
    if (onDataChange) onDataChange();
}

void FieldDataLink::focusControl(Field *field)
{
    if (field && field == m_field && onFocusControl) onFocusControl();
}

void FieldDataLink::updateData()
{
    // Only an edit made through this link is written back. m_modified is cleared even when no
    // field is bound.
    if (!m_modified) return;
    if (m_field && onUpdateData) onUpdateData();
    m_modified = false;
}

} // namespace db
