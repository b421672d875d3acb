#pragma once
// VerticalGrid: a read-only property view of the current record, one row per field (caption on the
// left, the field's display text on the right), with category rows that group them. It follows the
// data source's current record and its edits.
#include "db/DataSource.h"
#include "ui/Control.h"

#include <QTableWidget>

namespace ui {

class VerticalGrid : public ControlOf<QTableWidget> {
    RT_CLASS("TcxDBVerticalGrid", Control)
public:
    VerticalGrid(rt::Component *owner, QWidget *parent);
    db::DataSource *DataSource() const { return m_link.dataSource(); }
    void SetDataSource(db::DataSource *s) { m_link.setDataSource(s); }
    // A row showing a field; an empty caption shows the field's display label. Returns the row.
    int AddRow(const QString &fieldName, const QString &caption = {});
    // A category row (a bold caption over the rows added after it).
    int AddCategory(const QString &caption);
    // One row per visible field of the data set.
    void CreateAllRows();
    void ClearRows();
    int RowCount() const { return int(m_rows.size()); }
    QString RowCaption(int row) const;
    QString RowText(int row) const;
    void SetRowVisible(int row, bool on);
    // Width of the caption column.
    void SetCaptionWidth(int w) { setColumnWidth(0, w); }

private:
    struct Row {
        QString fieldName, caption;
        bool category = false;
    };
    struct Link : db::DataLink {
        VerticalGrid *owner = nullptr;
        void activeChanged() override { owner->refresh(); }
        void recordChanged(db::Field *) override { owner->refresh(); }
    };
    void refresh();
    Link m_link;
    std::vector<Row> m_rows;
};

} // namespace ui
