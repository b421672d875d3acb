// Opening the unified invoice list over 200,000 invoices of one company (bench/unified_list_notas.sql)
// and reading its first screenful (40 rows), as the grid's first paint needs them: the list's query
// (db::Query with the list's parameters) against the same SELECT read with raw libpq single-row mode in
// the same run. Reports the time to the first screenful and the client heap held at that point (the
// rows are fetched lazily, so it must not grow with the table), then the ratios. Needs the cluster.
#include "DbFixture.h"
#include "db/Database.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "invoice/unified/U_Nota_Entrada_Novo_SQL.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <map>

namespace {

// Shared connection, attached to a Database in ListaQuery and used directly by ListaRawLibpq.
PGconn *g_conn = nullptr;
// Rows read per iteration, the first screenful.
constexpr int kTela = 40;
using Clock = std::chrono::steady_clock;

// Bytes in allocated blocks as reported by mallinfo2; each benchmark subtracts the value taken at
// the start of an iteration.
size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// The whole period: every one of the company's invoices is a candidate row.
rt::DateTime inicio()
{
    // ListaRawLibpq builds its own start bound with addDays(-800) and its end as today at
    // 23:59:59; keep those in step with these two functions.
    return rt::DateTime::today().datePart() - 800;
}
rt::DateTime fim()
{
    return rt::DateTime::today();
}

void ListaQuery(benchmark::State &state)
{
    db::Database database;
    database.setDatabaseName("Data_Base");
    // The query reaches the shared connection through this Database, matched by the name
    // "Data_Base".
    database.attach(g_conn);
    size_t heap = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        const auto t0 = Clock::now();
        db::Query q;
        q.setDatabaseName("Data_Base");
        // The filter flags, the company argument 3 and the period are repeated in ListaRawLibpq; a
        // change here has to be made there too.
        TFiltroSituacao todas;
        todas.Fechada = todas.Cancelada = todas.Denegada = true;
        // Gives the query its SQL and parameters, the same text ListaRawLibpq reads back through
        // modelo.sql().
        DefineParametrosNotaEntrada(q, 3, todas, inicio(), fim());
        q.open();
        for (int row = 0; row < kTela; ++row) {
            for (int c = 0; c < q.fieldCount(); ++c)
                benchmark::DoNotOptimize(q.field(c)->value());
            // next() is skipped after the last row, so exactly kTela rows are reached.
            if (row < kTela - 1) q.next();
        }
        const auto t1 = Clock::now();
        heap = heapInUse() - before;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        q.close();
    }
    state.counters["heap"] = double(heap);
}

// The SQL text and parameters are built once, outside the timed loop.
void ListaRawLibpq(benchmark::State &state)
{
    // the same text the query runs, its parameters typed as the runtime binds them
    db::Query modelo;
    TFiltroSituacao todas;
    todas.Fechada = todas.Cancelada = todas.Denegada = true;
    DefineParametrosNotaEntrada(modelo, 3, todas, inicio(), fim());
    // translate yields the SQL for libpq and the parameter names in order; valores, tipos and ptrs
    // follow that order, so the index i is the positional parameter.
    const auto tr = db::Dialect::translate(modelo.sql().text());
    const QByteArray sql = tr->sql.toUtf8();
    std::vector<QByteArray> valores;
    std::vector<Oid> tipos;
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    // Each name, compared in upper case, gets a text value and a type OID. Any name not listed
    // gets "S" and the last type.
    for (const QString &p : tr->params) {
        const QString n = p.toUpper();
        if (n == "DATA_INICIAL") {
            valores.push_back(QDate::currentDate().addDays(-800).toString(Qt::ISODate).toUtf8());
            tipos.push_back(1114);
        } else if (n == "DATA_FINAL") {
            // The end bound is the last second of today, so invoices of the whole current day are
            // included.
            valores.push_back((hoje + " 23:59:59").toUtf8());
            tipos.push_back(1114);
        } else if (n == "CODIGO_EMPRESA") {
            valores.push_back("3");
            tipos.push_back(1700);
        } else if (n == "CHAVE" || n == "ELIMINAR_FILTRO_DATA") {
            valores.push_back("0");
            tipos.push_back(1700);
        } else if (n == "SEQUENCIAL_NOTA_ENTRADA") {
            // A placeholder only; ptrs turns this entry into a null pointer, which libpq sends as
            // SQL NULL.
            valores.push_back(QByteArray());
            tipos.push_back(1700);
        } else {
            valores.push_back("S");
            tipos.push_back(25);
        }
    }
    std::vector<const char *> ptrs;
    // The pointers point into the buffers held by valores, which have to stay alive and unchanged
    // for the whole timed loop.
    for (size_t i = 0; i < valores.size(); ++i)
        ptrs.push_back(tr->params[int(i)].toUpper() == "SEQUENCIAL_NOTA_ENTRADA" ? nullptr : valores[i].constData());
    size_t heap = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        const auto t0 = Clock::now();
        PQsendQueryParams(g_conn, sql.constData(), int(ptrs.size()), tipos.data(), ptrs.data(), nullptr, nullptr, 0);
        PQsetSingleRowMode(g_conn);
        std::vector<std::vector<QByteArray>> held;
        for (int row = 0; row < kTela; ++row) {
            PGresult *r = PQgetResult(g_conn);
            // Stops the run with an error when no single row comes back, e.g. the query fails or
            // yields fewer than 40 rows, which ends with a null result or a final status other
            // than a single tuple.
            if (!r || PQresultStatus(r) != PGRES_SINGLE_TUPLE) {
                state.SkipWithError(r ? PQresultErrorMessage(r) : "no row");
                if (r) PQclear(r);
                break;
            }
            std::vector<QByteArray> values;
            for (int c = 0; c < PQnfields(r); ++c)
                values.emplace_back(PQgetvalue(r, 0, c), PQgetlength(r, 0, c));
            held.push_back(std::move(values));
            PQclear(r);
        }
        const auto t1 = Clock::now();
        heap = heapInUse() - before;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        // Cancelling the rest of the scan and draining the results leaves the connection idle for
        // the next send.
        if (PGcancel *c = PQgetCancel(g_conn)) {
            char buf[256];
            PQcancel(c, buf, sizeof buf);
            PQfreeCancel(c);
        }
        while (PGresult *r = PQgetResult(g_conn))
            PQclear(r);
    }
    state.counters["heap"] = double(heap);
}

// MinTime 2.0 gives each benchmark at least two seconds of measured iterations.
BENCHMARK(ListaRawLibpq)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ListaQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const auto heap = r.counters.find("heap");
            // The key is the run name up to its first '/', so a name like "ListaQuery/…" becomes
            // "ListaQuery", the exact key main looks up.
            results[r.benchmark_name().substr(0, r.benchmark_name().find('/'))] = {
                r.GetAdjustedRealTime(), heap == r.counters.end() ? 0.0 : double(heap->second)};
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Each pair holds the adjusted real time, then the heap counter.
    std::map<std::string, std::pair<double, double>> results;
};

} // namespace

int main(int argc, char **argv)
{
    const QString dbname = testsupport::createDatabase();
    g_conn = testsupport::connect(dbname);
    if (PQstatus(g_conn) != CONNECTION_OK) {
        std::fprintf(stderr, "no database cluster (scripts/db start)\n");
        return 1;
    }
    // NE_SOURCE_DIR locates the script in the source tree; without it the run stops with exit code
    // 1 before any benchmark.
    QFile f(QStringLiteral(NE_SOURCE_DIR "/bench/unified_list_notas.sql"));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "missing bench/unified_list_notas.sql\n");
        return 1;
    }
    // The whole script runs as a single execOk call before timing starts.
    testsupport::execOk(g_conn, QString::fromUtf8(f.readAll()));

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto raw = reporter.results.find("ListaRawLibpq"), query = reporter.results.find("ListaQuery");
    // std::max(1.0, …) keeps the heap ratio finite when the raw heap figure is 0.
    if (raw != reporter.results.end() && query != reporter.results.end())
        std::printf("200000 invoices: first screenful Query/raw = %.2fx; heap Query/raw = %.2fx (%.0f KB vs %.0f KB)\n",
                    query->second.first / raw->second.first, query->second.second / std::max(1.0, raw->second.second),
                    query->second.second / 1024, raw->second.second / 1024);
    PQfinish(g_conn);
    testsupport::dropDatabase(dbname);
    return 0;
}
