/*
 * Keeps a list of row descriptions (field name, caption, category flag) and rebuilds the whole
 * two-column table from it in refresh. Each row change calls refresh, and so do the data link's
 * active and record notifications. Each rebuild looks the fields up by name in the linked data
 * set, so rows survive a data set switching fields.
 */
#include "ui/VerticalGrid.h"

#include "db/DataSet.h"

#include <QHeaderView>

namespace ui {

VerticalGrid::VerticalGrid(rt::Component *owner, QWidget *parent) : ControlOf<QTableWidget>(owner, parent)
{
    // Must be set before any notification arrives, because the Link overrides call refresh through
    // owner.
    m_link.owner = this;
    setColumnCount(2);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setColumnWidth(0, 150);
}

int VerticalGrid::AddRow(const QString &fieldName, const QString &caption)
{
    m_rows.push_back({fieldName, caption, false});
    refresh();
    // refresh sizes the table to m_rows, so the new row is the last one: the third row added
    // returns 2.
    return RowCount() - 1;
}

int VerticalGrid::AddCategory(const QString &caption)
{
    m_rows.push_back({QString(), caption, true});
    refresh();
    return RowCount() - 1;
}

void VerticalGrid::CreateAllRows()
{
    db::DataSet *ds = m_link.active() ? m_link.dataSet() : nullptr;
    // Without an active link there are no fields to list, and no rows are added.
    if (!ds) return;
    for (int i = 0; i < ds->fieldCount(); ++i)
        if (ds->field(i)->visible()) m_rows.push_back({ds->field(i)->fieldName(), QString(), false});
    refresh();
}

void VerticalGrid::ClearRows()
{
    m_rows.clear();
    refresh();
}

QString VerticalGrid::RowCaption(int row) const
{
    const QTableWidgetItem *i = item(row, 0);
    return i ? i->text() : QString();
}

QString VerticalGrid::RowText(int row) const
{
    const QTableWidgetItem *i = item(row, 1);
    return i ? i->text() : QString();
}

void VerticalGrid::SetRowVisible(int row, bool on) { setRowHidden(row, !on); }

void VerticalGrid::refresh()
{
    db::DataSet *ds = m_link.active() ? m_link.dataSet() : nullptr;
    setRowCount(int(m_rows.size()));
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const Row &row = m_rows[r];
        // Category rows never look up a field. An unknown name leaves f null, giving an empty
        // value cell and the stored field name as the caption.
        db::Field *f = ds && !row.category ? ds->findField(row.fieldName) : nullptr;
        QString caption = row.caption;
        if (caption.isEmpty()) caption = f ? f->displayLabel() : row.fieldName;
        auto *c = new QTableWidgetItem(caption);
        auto *v = new QTableWidgetItem(f ? f->displayText() : QString());
        if (row.category) {
            QFont bold = font();
            bold.setBold(true);
            c->setFont(bold);
            c->setBackground(palette().color(QPalette::Button));
            v->setBackground(palette().color(QPalette::Button));
        }
        if (f && isNumericType(f->dataType())) v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // setItem replaces and deletes any previous item in that cell, so rebuilding every row on
        // each refresh does not pile up items.
        setItem(int(r), 0, c);
        setItem(int(r), 1, v);
    }
}

} // namespace ui
