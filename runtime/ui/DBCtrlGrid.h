#pragma once
// DBCtrlGrid: one panel of data-aware editors repeated for each record of a data source. The form puts
// its editors on Panel(); the panel of the current record holds the live editors, the others show the
// same fields of their rows as text. A click on another row's panel makes that row current (the
// editors' exits run first, through the focus engine); the rows shown scroll with the current record.
#include "db/DataSource.h"
#include "ui/Control.h"

#include <QWidget>

namespace ui {

class DBCtrlGrid : public ControlOf<QWidget> {
    RT_CLASS("TDBCtrlGrid", Control)
public:
    DBCtrlGrid(rt::Component *owner, QWidget *parent);
    db::DataSource *DataSource() const { return m_link.dataSource(); }
    void SetDataSource(db::DataSource *s) { m_link.setDataSource(s); }
    // The parent of the editors repeated per row.
    QWidget *Panel() const { return m_panel; }
    // Rows shown at once.
    int RowCount() const { return m_rowCount; }
    void SetRowCount(int n);
    int PanelHeight() const { return m_panelHeight; }
    void SetPanelHeight(int h);
    // Index of the current record's panel among the ones shown.
    int PanelIndex() const;
    // First held row shown.
    int TopRow() const { return m_top; }
    // The text a bound editor shows in the panel of a held row.
    QString PanelText(int heldRow, Control *editor) const;
    // Makes the record shown in panel `index` current; false when the move was refused.
    bool SelectPanel(int index);
    bool IsFocusTarget() const override { return false; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    struct Link : db::DataLink {
        DBCtrlGrid *owner = nullptr;
        void activeChanged() override { owner->placePanel(); }
        void dataSetChanged() override { owner->placePanel(); }
        void recordChanged(db::Field *) override { owner->update(); }
    };
    void placePanel();
    Link m_link;
    QWidget *m_panel;
    int m_rowCount = 3, m_panelHeight = 60, m_top = 0;
};

} // namespace ui
