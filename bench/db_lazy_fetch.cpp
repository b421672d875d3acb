// Opening "SELECT * FROM" a large table and reading the first 50 rows: db::Query against raw libpq
// single-row mode on the same query, in the same run. Reports the time to the 50th row and the client
// heap held at that point, for two table sizes (the heap must not grow with the table), then the ratios.
// Needs the project's cluster (scripts/db start; PGHOST as ./test sets it).
#include "DbFixture.h"
#include "db/Database.h"
#include "db/Query.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <malloc.h>

namespace {

// Name of the database created at the start of main and dropped at its end.
QString g_dbname;
// The single connection used for table setup, both benchmarks and teardown; main sets it before
// any benchmark runs.
PGconn *g_conn = nullptr;

// Maps the benchmark argument to a table: 20000 gives the small table and any other value the
// large one, matching the two Arg values registered below.
const char *tableFor(int rows)
{
    return rows == 20000 ? "morvo.bench_small" : "morvo.bench_large";
}

// One row for each g from 1 to rows, with ten columns of mixed types and a NULL observacao on
// every tenth row. VACUUM ANALYZE runs afterwards so the table is vacuumed and analyzed before any
// timing.
void createTable(const char *name, int rows)
{
    const QString sql =
        QStringLiteral("CREATE TABLE %1 AS SELECT g::bigint AS id, 'nome ' || g AS nome, md5(g::text) AS codigo, 'cidade ' || (g "
                       "% 500) AS cidade, "
                       "(g * 1.25)::numeric(14,2) AS valor, (g % 97)::numeric(10,4) AS aliquota, "
                       "(timestamp '2020-01-01' + g * interval '1 minute')::timestamp(0) AS emissao, (date '2020-01-01' + g % "
                       "900) AS vencimento, "
                       "CASE WHEN g % 2 = 0 THEN 'S' ELSE 'N' END::char(1) AS ativo, "
                       "CASE WHEN g % 10 = 0 THEN NULL ELSE repeat('obs ', 10) END AS observacao FROM generate_series(1, %2) g")
            .arg(QLatin1String(name))
            .arg(rows);
    testsupport::execOk(g_conn, sql);
    testsupport::execOk(g_conn, QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(name)));
}

// Bytes in allocated blocks as reported by mallinfo2; each benchmark subtracts the value taken
// before it starts reading rows.
size_t heapInUse()
{
    return mallinfo2().uordblks;
}

using Clock = std::chrono::steady_clock;

// The reference sends the query asynchronously and switches to single-row mode, so each
// PQgetResult returns one row rather than the whole table.
void RawSingleRowMode(benchmark::State &state)
{
    const QByteArray sql = QByteArray("SELECT * FROM ") + tableFor(int(state.range(0)));
    size_t heap = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        const auto t0 = Clock::now();
        PQsendQueryParams(g_conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        // Has to come straight after PQsendQueryParams and before the first PQgetResult, which is
        // the only point where libpq accepts single-row mode.
        PQsetSingleRowMode(g_conn);
        // the rows read so far stay held (copied out of libpq's results), as a data set holds them
        std::vector<std::vector<QByteArray>> held;
        for (int row = 0; row < 50; ++row) {
            PGresult *r = PQgetResult(g_conn);
            std::vector<QByteArray> values;
            values.reserve(size_t(PQnfields(r)));
            for (int c = 0; c < PQnfields(r); ++c)
                values.emplace_back(PQgetvalue(r, 0, c), PQgetlength(r, 0, c));
            held.push_back(std::move(values));
            PQclear(r);
        }
        const auto t1 = Clock::now();
        // Measured while held still holds all 50 rows, before it is cleared.
        heap = heapInUse() - before;
        // Manual time covers only the span from send to row 50, so the cancel and drain below are
        // excluded.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        held.clear();
        // Cancelling the rest of the scan and draining the remaining results leaves the connection
        // idle for the next iteration's send.
        if (PGcancel *c = PQgetCancel(g_conn)) {
            char buf[256];
            PQcancel(c, buf, sizeof buf);
            PQfreeCancel(c);
        }
        while (PGresult *r = PQgetResult(g_conn))
            PQclear(r);
    }
    // Only the last iteration's heap figure is reported.
    state.counters["heap_at_row50"] = double(heap);
}

void QueryOpen(benchmark::State &state)
{
    db::Database database;
    database.setDatabaseName("Data_Base");
    // The query reaches the shared connection through this Database, matched by the name
    // "Data_Base" that each query sets.
    database.attach(g_conn);
    const QString sql = QStringLiteral("SELECT * FROM ") + QLatin1String(tableFor(int(state.range(0))));
    size_t heap = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        const auto t0 = Clock::now();
        db::Query q;
        q.setDatabaseName("Data_Base");
        q.setSql(sql);
        q.open();
        // Reads every field of the current row. next() is skipped after row 49 (0-based), so
        // exactly 50 rows are reached, as in the raw loop.
        for (int row = 0; row < 50; ++row) {
            for (int c = 0; c < q.fieldCount(); ++c)
                benchmark::DoNotOptimize(q.field(c)->value());
            if (row < 49) q.next();
        }
        const auto t1 = Clock::now();
        heap = heapInUse() - before;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        // Closing happens after the timed span, so only opening and reading are measured.
        q.close();
    }
    state.counters["heap_at_row50"] = double(heap);
}

// Each benchmark runs at 20000 and 200000 rows; comparing the heap counter between the two sizes
// shows whether it grows with the table.
BENCHMARK(RawSingleRowMode)->Arg(20000)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(QueryOpen)->Arg(20000)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Collects the runs to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Stores the adjusted real time and heap counter of each iteration run under its full run name
    // and skips aggregate runs, then prints the runs as the console reporter does.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const auto heap = r.counters.find("heap_at_row50");
            // A run without the counter gets heap 0.
            results[r.benchmark_name()] = {r.GetAdjustedRealTime(), heap == r.counters.end() ? 0.0 : double(heap->second)};
        }
        ConsoleReporter::ReportRuns(runs);
    }
    struct Figures {
        double time;
        double heap;
    };
    std::map<std::string, Figures> results;
};

} // namespace

int main(int argc, char **argv)
{
    g_dbname = testsupport::createDatabase();
    g_conn = testsupport::connect(g_dbname);
    if (PQstatus(g_conn) != CONNECTION_OK) {
        std::fprintf(stderr, "no database cluster (scripts/db start)\n");
        return 1;
    }
    // Both tables are created before benchmark::Initialize, so every registered argument finds its
    // table.
    createTable("morvo.bench_small", 20000);
    createTable("morvo.bench_large", 200000);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    for (const char *size : {"20000", "200000"}) {
        // Linear prefix search. The trailing "/" in the prefix keeps "RawSingleRowMode/20000/"
        // from matching a run of "RawSingleRowMode/200000/".
        auto find = [&](const std::string &prefix) {
            auto it = reporter.results.begin();
            while (it != reporter.results.end() && it->first.rfind(prefix, 0) != 0)
                ++it;
            return it;
        };
        const auto raw = find(std::string("RawSingleRowMode/") + size + "/");
        const auto query = find(std::string("QueryOpen/") + size + "/");
        // A size whose pair did not both run, e.g. one excluded by a filter flag, prints nothing.
        if (raw == reporter.results.end() || query == reporter.results.end()) continue;
        // std::max(1.0, …) keeps the heap ratio finite when the raw heap figure is 0, e.g. 40960
        // bytes over 0 gives 40960x rather than a division by zero.
        std::printf("%s rows: time to row 50 Query/raw = %.2fx; heap at row 50 Query/raw = %.2fx (%.0f KB vs %.0f KB)\n", size,
                    query->second.time / raw->second.time, query->second.heap / std::max(1.0, raw->second.heap),
                    query->second.heap / 1024, raw->second.heap / 1024);
    }
    PQfinish(g_conn);
    testsupport::dropDatabase(g_dbname);
    return 0;
}
