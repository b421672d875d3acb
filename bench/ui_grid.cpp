// Time to first paint of a grid over 200,000 rows: a banded view over a lazily fetched db::Query
// (opening the query included) against a plain QTableView over the same rows already in memory, in
// the same run. Also reports the rows the banded view had read when it first painted, then the ratio.
// Needs the project's cluster (scripts/db start; PGHOST as ./test sets it).
#include "DbFixture.h"
#include "db/Query.h"
#include "ui/GridView.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>

namespace {

// Row count of morvo.bench_grid, created in main.
constexpr int kRows = 200000;
// Columns in kSql and in each MemoryModel row; both views show these five.
constexpr int kColumns = 5;
// ORDER BY id gives both views the same rows in the same order; main adds the primary key on id.
const char *const kSql = "SELECT id, nome, valor, emissao, cidade FROM morvo.bench_grid ORDER BY id";

// Shared connection, used by loadMemoryRows and attached to the Database in the banded benchmark.
PGconn *g_conn = nullptr;
using Clock = std::chrono::steady_clock;

// The reference: every row held as QVariants, read by a minimal table model.
class MemoryModel : public QAbstractTableModel {
public:
    // One fixed-size array per row, in kSql's column order.
    std::vector<std::array<QVariant, kColumns>> rows;
    // A valid parent gets 0, so the model is a flat table; the same holds for columnCount.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : kColumns; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        // Only the display role is answered; every other role gets an empty QVariant, so the view
        // falls back to its defaults.
        if (role != Qt::DisplayRole) return {};
        return rows[size_t(i.row())][size_t(i.column())];
    }
};

MemoryModel *g_memory = nullptr;

// Reads the whole result with one PQexec, holding every row on the client, and converts each
// value: id to a 64-bit integer, valor to a double, emissao parsed as an ISO date-time, and nome
// and cidade as strings. main runs it once before timing, so the plain view's times exclude this
// load.
void loadMemoryRows()
{
    PGresult *r = PQexec(g_conn, kSql);
    g_memory = new MemoryModel;
    g_memory->rows.reserve(size_t(PQntuples(r)));
    for (int row = 0; row < PQntuples(r); ++row) {
        std::array<QVariant, kColumns> values;
        values[0] = QString::fromUtf8(PQgetvalue(r, row, 0)).toLongLong();
        values[1] = QString::fromUtf8(PQgetvalue(r, row, 1));
        values[2] = QString::fromUtf8(PQgetvalue(r, row, 2)).toDouble();
        values[3] = QDateTime::fromString(QString::fromUtf8(PQgetvalue(r, row, 3)), Qt::ISODate);
        values[4] = QString::fromUtf8(PQgetvalue(r, row, 4));
        g_memory->rows.push_back(std::move(values));
    }
    PQclear(r);
}

// Both views go through the same steps: a fixed size, show, processing pending events so layout
// and paint run, then grab to render into a pixmap. The offscreen platform set in main makes this
// work without a display.
void firstPaint(QWidget &w)
{
    w.resize(900, 700);
    w.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(w.grab());
}

void PlainTableViewInMemory(benchmark::State &state)
{
    for (auto _ : state) {
        // t0 is taken before the view is built, so construction is timed for both views.
        const auto t0 = Clock::now();
        {
            QTableView view;
            view.setModel(g_memory);
            firstPaint(view);
            // Time is taken before the model is detached and the view destroyed, so teardown is
            // excluded. The shared model stays alive for the next iteration and is deleted in
            // main.
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
            view.setModel(nullptr);
        }
    }
    // The plain view reports every row as read, since all of them are already in memory.
    state.counters["rows_read"] = double(g_memory->rows.size());
}

// The timed span covers building the query, data source, bands and columns as well as opening the
// query and the first paint.
void BandedViewOverLazyQuery(benchmark::State &state)
{
    db::Database database;
    database.setDatabaseName("Data_Base");
    database.attach(g_conn);
    double held = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            db::Query q;
            q.setDatabaseName("Data_Base");
            q.setSql(kSql);
            db::DataSource ds;
            ds.setDataSet(&q);
            ui::BandedGridView view(nullptr, nullptr);
            // AddBand returns an index; the c < 2 test below puts ID and NOME in the first band
            // and the other three columns in the second.
            const int nota = view.AddBand("Nota");
            const int valores = view.AddBand("Valores");
            const char *fields[kColumns] = {"ID", "NOME", "VALOR", "EMISSAO", "CIDADE"};
            for (int c = 0; c < kColumns; ++c) {
                ui::GridColumn *col = view.CreateColumn(QString::fromLatin1(fields[c]));
                col->SetFieldName(QString::fromLatin1(fields[c]));
                col->SetCaption(QString::fromLatin1(fields[c]));
                col->SetBand(c < 2 ? nota : valores);
            }
            // The data source is attached before q.open(), so the view is already bound when the
            // query opens.
            view.SetDataSource(&ds);
            q.open();
            firstPaint(view);
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
            // Rows the lazy query held after the first paint, i.e. what the paint made it fetch;
            // only the last iteration's count is reported.
            held = q.heldRowCount();
            // Detached before closing. The locals then go out of scope in reverse order of
            // declaration: view, ds, then q.
            view.SetDataSource(nullptr);
            q.close();
        }
    }
    state.counters["rows_read"] = held;
}

BENCHMARK(PlainTableViewInMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BandedViewOverLazyQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Keeps each iteration run's adjusted real time under its full run name; main matches these by
// prefix.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration) results[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> results;
};

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is built, which is when the platform plugin is chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dbname = testsupport::createDatabase();
    g_conn = testsupport::connect(dbname);
    if (PQstatus(g_conn) != CONNECTION_OK) {
        std::fprintf(stderr, "no database cluster (scripts/db start)\n");
        return 1;
    }
    testsupport::execOk(g_conn, QStringLiteral("CREATE TABLE morvo.bench_grid AS SELECT g::bigint AS id, 'nome ' || g AS nome, "
                                               "(g * 1.25)::numeric(14,2) AS valor, (timestamp '2020-01-01' + g * interval "
                                               "'1 minute')::timestamp(0) AS emissao, 'cidade ' || (g % 500) AS cidade "
                                               "FROM generate_series(1, %1) g")
                                    .arg(kRows));
    // The key on id matches kSql's ORDER BY.
    testsupport::execOk(g_conn, QStringLiteral("ALTER TABLE morvo.bench_grid ADD PRIMARY KEY (id)"));
    testsupport::execOk(g_conn, QStringLiteral("VACUUM ANALYZE morvo.bench_grid"));
    loadMemoryRows();

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Returns the time of the first run whose name starts with prefix, or 0.0 when there is none;
    // the ratio is printed only when both times are positive.
    auto find = [&](const std::string &prefix) {
        for (auto &[name, time] : reporter.results)
            if (name.rfind(prefix, 0) == 0) return time;
        return 0.0;
    };
    const double plain = find("PlainTableViewInMemory"), banded = find("BandedViewOverLazyQuery");
    if (plain > 0 && banded > 0)
        std::printf("%d rows: time to first paint, banded view over a lazy query / plain QTableView in memory = %.2fx\n", kRows,
                    banded / plain);
    // The model is deleted only after every benchmark has run, since every iteration of the plain
    // view reused it.
    delete g_memory;
    PQfinish(g_conn);
    testsupport::dropDatabase(dbname);
    return 0;
}
