#pragma once
// GridModel: the rows of a data set as a Qt table model, shared by DBGrid and the grid views. It reads
// the rows the data set holds (no navigation, no events) and asks for more only when the view shows
// the end of them (canFetchMore/fetchMore, a page at a time), so a grid over a lazily fetched query
// reads only what it shows. The active record (the row in Edit, the row being inserted) is read
// through the fields, so typed values show at once.
//
// Writing a cell goes through the data set's record-editing engine: move to the row, edit(), write the
// field (validation may refuse it), post() when the column posts at once.
#include "core/Value.h"
#include "db/DataSource.h"

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

// How a grid column edits and shows its value.
enum class ColumnKind { Text, CheckBox, Date, Currency, Lookup, Button, Hyperlink, Memo };

// What the model needs of a column; DBGrid and the grid views keep their own richer columns.
struct GridColumnDef {
    QString fieldName;
    ColumnKind kind = ColumnKind::Text;
    QString valueChecked = QStringLiteral("1");
    QString valueUnchecked = QStringLiteral("0");
    QString displayFormat;       // overrides the field's for numbers and dates
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool readOnly = false;
    bool postAtOnce = false;     // check columns post the row as soon as they change
    // Lookup columns: text of the key in a list data set.
    db::DataSet *listDataSet = nullptr;
    QString keyField, listField;
};

// Colours and style one cell is painted with; drawing handlers change them.
struct CellStyle {
    QColor text;        // invalid: the view's default
    QColor background;  // invalid: the view's default
    bool bold = false;
    bool strikeOut = false;
    bool selected = false;
    bool focused = false;
};

// Text of a value as a field of this kind displays it (display format, dates, booleans).
QString formatValue(const db::Field *field, const rt::Value &value, const QString &displayFormat = {});

// The columns a grid owns and, by model column, the visible ones the model shows.
template <class C>
struct ColumnList {
    std::vector<std::unique_ptr<C>> all;
    std::vector<int> shown; // model column -> index in `all`

    int modelColumnOf(const C *c) const
    {
        for (size_t i = 0; i < shown.size(); ++i)
            if (all[size_t(shown[i])].get() == c) return int(i);
        return -1;
    }
    C *atModel(int mc) const { return mc < 0 || mc >= int(shown.size()) ? nullptr : all[size_t(shown[size_t(mc)])].get(); }
};

class GridModel : public QAbstractTableModel, private db::DataLink {
public:
    explicit GridModel(QObject *parent = nullptr);
    ~GridModel() override;

    void setDataSource(db::DataSource *source) { DataLink::setDataSource(source); }
    db::DataSource *dataSource() const { return DataLink::dataSource(); }
    db::DataSet *dataSet() const { return active() ? DataLink::dataSet() : nullptr; }
    bool linkActive() const { return active(); }

    // Columns as the owner lays them out; call again when they change.
    void setColumns(std::vector<GridColumnDef> columns);
    const GridColumnDef &column(int i) const { return m_columns.at(size_t(i)); }
    db::Field *fieldOf(int column) const;

    // Rows per fetchMore() call.
    void setPageSize(int rows) { m_pageSize = rows; }

    // Display order of records. Without a builder the data set's own order is shown (lazily). With one,
    // every row is fetched and the builder names the held rows to show, in order (sorting, grouping);
    // it runs again whenever the rows change.
    void setOrderBuilder(std::function<std::vector<int>()> builder);
    bool ordered() const { return bool(m_buildOrder); }

    // Rows shown; the held row of a display row (-1 for the row being inserted, below -1 for an
    // owner's header row such as a group row), and back.
    int displayRowCount() const;
    int heldRowOf(int displayRow) const;
    int displayRowOfHeld(int heldRow) const;
    // Display row of the data set's current record, -1 when none.
    int currentDisplayRow() const;
    // The cell of the current record in this column (clamped), invalid when there is none.
    QModelIndex currentCell(int column) const;
    // Moves the data set to a display row (posting the record being edited first).
    void moveTo(int displayRow);

    // The value and text of a cell; valueOf reads any field of the row (hidden columns).
    rt::Value value(int displayRow, int column) const { return valueOf(displayRow, fieldOf(column)); }
    rt::Value valueOf(int displayRow, const db::Field *field) const;
    QString text(int displayRow, int column) const;
    // Writes a cell through the record-editing engine; raises what the engine raises.
    void setCell(int displayRow, int column, const rt::Value &v);
    // Check columns: whether the value is the checked one; toggling writes the other value.
    bool checked(int displayRow, int column) const;
    void toggle(int displayRow, int column);

    // Header rows the order builder put in (entries below -1): their caption, shown in column 0.
    std::function<QString(int entry)> headerCaption;
    // Asks the owner for a cell's style (drawing handlers).
    std::function<void(int displayRow, int column, CellStyle &)> onStyle;
    // Told after the rows changed (reset or more rows): footers, selections.
    std::function<void()> onRowsChanged;
    // Told when the data set's current record moved.
    std::function<void()> onScrolled;
    // Told when a field of the active record changed.
    std::function<void(db::Field *)> onFieldChanged;

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    // Column titles as the owner sets them; rows have no numbers (the original grids show none).
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    const QStringList &titles() const { return m_titles; }
    void fetchMore(const QModelIndex &parent) override;

    // Reads held rows again (after changes the link did not hear of).
    void refresh();
    // Shows rows the data set read since the view last looked (a fetchAll by the owner).
    void syncRowCount();

private:
    // DataLink
    void activeChanged() override;
    void editingChanged() override;
    void dataSetChanged() override;
    void dataSetScrolled(int distance) override;
    void layoutChanged() override;
    void recordChanged(db::Field *field) override;

    bool isActiveRecord(int displayRow) const;
    CellStyle styleOf(int row, int column) const;

    std::vector<GridColumnDef> m_columns;
    QStringList m_titles;
    std::vector<int> m_order;
    std::function<std::vector<int>()> m_buildOrder;
    int m_rows = 0; // rows the view knows of
    int m_pageSize = 100;
};

} // namespace ui
