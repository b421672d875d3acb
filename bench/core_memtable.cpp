// Memory table against a plain std::vector of the same rows: appending, locating and iterating a
// million rows. The vector runs are the reference; compare the times of each pair.
#include "db/MemTable.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Row count shared by every fill, so each table and vector pair does the same work and both shared
// data sets hold rows 0 to 999,999.
constexpr int Rows = 1000000;

// The reference row holds the same three values as the table's three fields, stored as one struct
// per vector element with no lookup by field.
struct PlainRow {
    int codigo;
    QString nome;
    double valor;
};

// Builds each row's text, e.g. i = 7 gives "Fornecedor 7". Both locate benchmarks rebuild their
// key with this function, so the key matches row Rows - 10 exactly.
QString nameOf(int i) { return QStringLiteral("Fornecedor %1").arg(i); }

// Must run before open(), since fillTable and the benchmarks look these fields up by name.
void defineFields(db::MemTable &t)
{
    t.addField("CODIGO", db::FieldType::Integer);
    t.addField("NOME", db::FieldType::String, 40);
    t.addField("VALOR", db::FieldType::Float);
}

void fillTable(db::MemTable &t)
{
    // Fields are looked up once outside the loop, so the loop measures appending rather than name
    // lookup.
    db::Field *codigo = t.fieldByName("CODIGO"), *nome = t.fieldByName("NOME"), *valor = t.fieldByName("VALOR");
    t.disableControls();
    // Each row is appended, its three fields set, then posted before the next append;
    // disableControls and enableControls bracket the whole loop.
    for (int i = 0; i < Rows; ++i) {
        t.append();
        codigo->setAsInteger(i);
        nome->setAsString(nameOf(i));
        // The same value the vector gets, e.g. row 3 holds 1.5.
        valor->setAsFloat(i * 0.5);
        t.post();
    }
    t.enableControls();
}

void fillVector(std::vector<PlainRow> &v)
{
    for (int i = 0; i < Rows; ++i) v.push_back(PlainRow{i, nameOf(i), i * 0.5});
}

// Built on the first call and kept for the whole process, so the locate and iterate benchmarks do
// not pay for the million-row fill on each iteration.
db::MemTable &sharedTable()
{
    static db::MemTable *t = [] {
        auto *m = new db::MemTable;
        defineFields(*m);
        m->open();
        fillTable(*m);
        return m;
    }();
    return *t;
}

std::vector<PlainRow> &sharedVector()
{
    static std::vector<PlainRow> v = [] {
        std::vector<PlainRow> r;
        fillVector(r);
        return r;
    }();
    return v;
}

// Each iteration builds a fresh table, so the time includes defining the fields and opening the
// table as well as the appends.
void BM_Append_MemTable(benchmark::State &state)
{
    for (auto _ : state) {
        db::MemTable t;
        defineFields(t);
        t.open();
        fillTable(t);
        benchmark::DoNotOptimize(t.heldRowCount());
    }
}

// The vector is not reserved, so its time includes the reallocations push_back makes as it grows.
void BM_Append_Vector(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<PlainRow> v;
        fillVector(v);
        benchmark::DoNotOptimize(v.data());
    }
}

// Finds a row near the end by a text key (full scan in both).
void BM_Locate_MemTable(benchmark::State &state)
{
    db::MemTable &t = sharedTable();
    // Key for row 999,990, so each scan passes almost every row before it matches.
    const rt::Value key(nameOf(Rows - 10));
    for (auto _ : state) {
        bool found = t.locate("NOME", key);
        benchmark::DoNotOptimize(found);
    }
}

void BM_Locate_Vector(benchmark::State &state)
{
    std::vector<PlainRow> &v = sharedVector();
    const QString key = nameOf(Rows - 10);
    for (auto _ : state) {
        auto it = std::find_if(v.begin(), v.end(), [&](const PlainRow &r) { return r.nome == key; });
        benchmark::DoNotOptimize(it);
    }
}

void BM_Iterate_MemTable(benchmark::State &state)
{
    db::MemTable &t = sharedTable();
    db::Field *valor = t.fieldByName("VALOR");
    for (auto _ : state) {
        double sum = 0;
        // first() and next() move the shared table's current row, and valor reads that row, so
        // each pass leaves the table at eof.
        for (t.first(); !t.eof(); t.next()) sum += valor->asFloat();
        benchmark::DoNotOptimize(sum);
    }
}

void BM_Iterate_Vector(benchmark::State &state)
{
    std::vector<PlainRow> &v = sharedVector();
    for (auto _ : state) {
        double sum = 0;
        for (const PlainRow &r : v) sum += r.valor;
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(BM_Append_MemTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Append_Vector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Locate_MemTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Locate_Vector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iterate_MemTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iterate_Vector)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
