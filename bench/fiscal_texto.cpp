// Text utilities against references measured in the same run: the transliteration against Qt's
// decomposition (NFD) with the marks dropped, the SHA-1 text digest against hashing ready-made bytes.
#include "services/U_MORVO_Texto.h"

#include <QCryptographicHash>
#include <QString>
#include <benchmark/benchmark.h>

namespace {

const QString frase = QStringLiteral("Praça da Manutenção Úmida, número 1.234 - São João d'Aliança / GO ").repeated(16);

void BM_TextoSemAcentos(benchmark::State &state)
{
    for (auto _ : state) benchmark::DoNotOptimize(TextoSemAcentos(frase));
}
BENCHMARK(BM_TextoSemAcentos);

void BM_ReferenciaDecomposicaoNFD(benchmark::State &state)
{
    for (auto _ : state) {
        QString r = frase.normalized(QString::NormalizationForm_D);
        r.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ReferenciaDecomposicaoNFD);

void BM_Sha1Texto(benchmark::State &state)
{
    TDigestoSha1 digesto;
    for (auto _ : state) {
        Sha1Texto(frase, digesto);
        benchmark::DoNotOptimize(DigestoHex(digesto));
    }
}
BENCHMARK(BM_Sha1Texto);

void BM_ReferenciaSha1Bytes(benchmark::State &state)
{
    const QByteArray bytes = frase.toUtf8();
    for (auto _ : state) benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}
BENCHMARK(BM_ReferenciaSha1Bytes);

} // namespace

BENCHMARK_MAIN();
