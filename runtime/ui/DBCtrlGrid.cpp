/*
 * Shows one live panel of data-aware editors over the slot of the current record and paints the
 * other slots as boxed text copies of the same editors. The Link callbacks and resizeEvent call
 * placePanel, which scrolls m_top so the current or inserting row stays within the RowCount slots,
 * fetches enough rows to fill them and moves the panel there. paintEvent reads the other rows from
 * held values through PanelText. A mouse press maps to a slot and moves the data set there through
 * App().Run.
 */
#include "ui/DBCtrlGrid.h"

#include "db/DataSet.h"
#include "ui/Application.h"
#include "ui/DBCtrls.h"
#include "ui/GridModel.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

DBCtrlGrid::DBCtrlGrid(rt::Component *owner, QWidget *parent) : ControlOf<QWidget>(owner, parent), m_panel(new QWidget(this))
{
    m_link.owner = this;
    m_panel->setAutoFillBackground(true);
    m_panel->hide();
}

void DBCtrlGrid::SetRowCount(int n)
{
    m_rowCount = std::max(1, n);
    placePanel();
}

void DBCtrlGrid::SetPanelHeight(int h)
{
    // Clamped to at least 1, so the slot geometry and the division in mousePressEvent never use
    // zero.
    m_panelHeight = std::max(1, h);
    placePanel();
}

int DBCtrlGrid::PanelIndex() const
{
    db::DataSet *ds = m_link.active() ? m_link.dataSet() : nullptr;
    if (!ds) return -1;
    // A pending insert position wins over the cursor. Example: m_top 5 and current row 7 give
    // panel index 2.
    const int cur = ds->insertIndex() >= 0 ? ds->insertIndex() : ds->currentIndex();
    return cur < 0 ? -1 : cur - m_top;
}

void DBCtrlGrid::placePanel()
{
    db::DataSet *ds = m_link.active() ? m_link.dataSet() : nullptr;
    const int cur = !ds ? -1 : ds->insertIndex() >= 0 ? ds->insertIndex() : ds->currentIndex();
    if (cur < 0) {
        m_panel->hide();
        update();
        return;
    }
    // Scrolls only as far as needed. Example: RowCount 3, m_top 0 and cur 4 give m_top 2, so the
    // slots show rows 2, 3 and 4 and the panel sits in slot 2.
    if (cur < m_top) m_top = cur;
    if (cur >= m_top + m_rowCount) m_top = cur - m_rowCount + 1;
    // Fetches until the visible slots are filled or fetchMore reports no more rows.
    while (ds->heldRowCount() < m_top + m_rowCount && ds->fetchMore()) {
    }
    m_panel->setGeometry(0, (cur - m_top) * m_panelHeight, width(), m_panelHeight);
    m_panel->show();
    update();
}

void DBCtrlGrid::resizeEvent(QResizeEvent *e)
{
    ControlOf<QWidget>::resizeEvent(e);
    placePanel();
}

QString DBCtrlGrid::PanelText(int heldRow, Control *editor) const
{
    // Editors that are not a FieldBinding, or whose field is not found, show empty text.
    auto *binding = dynamic_cast<FieldBinding *>(editor);
    db::DataSet *ds = m_link.active() ? m_link.dataSet() : nullptr;
    db::Field *f = binding && ds ? ds->findField(binding->DataField()) : nullptr;
    if (!f || heldRow < 0 || heldRow >= ds->heldRowCount()) return {};
    // In Edit state the current row reads the field itself rather than the held row value.
    if (heldRow == ds->currentIndex() && ds->state() == db::DataSetState::Edit) return f->displayText();
    return formatValue(f, ds->heldValue(heldRow, f->index()));
}

bool DBCtrlGrid::SelectPanel(int index)
{
    db::DataSet *ds = m_link.active() ? m_link.dataSet() : nullptr;
    // No data set returns false. An index out of range, or the panel already current, counts as
    // success with nothing to do.
    if (!ds || index < 0 || index >= m_rowCount || index == PanelIndex()) return ds != nullptr;
    const int row = m_top + index;
    // Empty slots past the held rows cannot be selected.
    if (row >= ds->heldRowCount()) return false;
    // row + 1 turns the 0-based held row into the number setRecNo takes. The result of App().Run
    // reports whether the move went through.
    return App().Run([ds, row] { ds->setRecNo(row + 1); }, this);
}

void DBCtrlGrid::mousePressEvent(QMouseEvent *e)
{
    // Example: y 130 with panel height 60 selects slot 2.
    SelectPanel(int(e->position().y()) / m_panelHeight);
    ControlOf<QWidget>::mousePressEvent(e);
}

void DBCtrlGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    db::DataSet *ds = m_link.active() ? m_link.dataSet() : nullptr;
    const std::vector<Control *> editors = Control::childrenOf(m_panel);
    for (int i = 0; i < m_rowCount; ++i) {
        const QRect slot(0, i * m_panelHeight, width(), m_panelHeight);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(slot.bottomLeft(), slot.bottomRight());
        // The divider is always drawn. Text is skipped for the live panel's slot and for slots
        // without a row.
        if (!ds || i == PanelIndex() || m_top + i >= ds->heldRowCount()) continue;
        for (Control *c : editors) {
            if (!c->Visible()) continue;
            // Editor geometry is relative to the panel, so shifting it to the slot's top lines
            // each copy up with the live editors.
            const QRect r = c->Widget()->geometry().translated(0, slot.top());
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(palette().color(QPalette::Text));
            p.drawText(r.adjusted(3, 0, -3, 0), int(Qt::AlignLeft | Qt::AlignVCenter), PanelText(m_top + i, c));
        }
    }
}

} // namespace ui
