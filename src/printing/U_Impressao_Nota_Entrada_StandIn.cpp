/*
 * Records print requests in a process-wide list rather than producing output. Each layout function
 * passes its own name, the owner, the printer and the key to one helper. The helper requires a
 * printer, sends the key through a query on "Data_Base", and appends what comes back to the list
 * that ImpressoesRegistradas returns. Nothing here ever clears that list, so it grows for the life
 * of the process.
 */
#include "printing/U_Impressao_Nota_Entrada_StandIn.h"

#include "core/Exception.h"
#include "db/Query.h"

std::vector<ImpressaoRegistrada> &ImpressoesRegistradas()
{
    // A function-local static, created on the first call and shared by every caller and every
    // layout.
    static std::vector<ImpressaoRegistrada> registro;
    return registro;
}

namespace {

// Reads the invoice key back on "Data_Base" with a query the owner owns, then records the print.
void imprime(const char *layout, rt::Component *owner, rt::Component *printer, double sequencial)
{
    // A null printer throws before any query is built, so nothing is recorded.
    if (!printer) throw rt::Exception(QStringLiteral("Impressora não informada."));
    // With an owner, the query is left for the owner to free; with a null owner it is deleted
    // below on both paths.
    auto *q = new db::Query(owner);
    q->setDatabaseName(QStringLiteral("Data_Base"));
    // The recorded key is the value the database returns for the bound parameter, so a failing
    // connection throws before anything is recorded.
    q->setSql(QStringLiteral("SELECT :SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA_ENTRADA FROM DUAL"));
    try {
        q->paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setAsFloat(sequencial);
        q->open();
        // Appended only after open succeeds; a failure anywhere above leaves the list unchanged.
        ImpressoesRegistradas().push_back({QString::fromLatin1(layout), owner, printer, q->field(0)->asFloat()});
    } catch (...) {
        // On failure only an ownerless query is deleted before the exception is thrown again.
        if (!owner) delete q;
        throw;
    }
    if (!owner) delete q;
}

} // namespace

void ImpressaoNotaEntradaVelmora(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    // The layout name given matches the export name without its "ex_" prefix, so the record shows
    // which export was called.
    imprime("ImpressaoNotaEntradaVelmora", owner, printer, sequencial_nota_entrada);
}

void imprime_nota_entrada_nobresa(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    imprime("imprime_nota_entrada_nobresa", owner, printer, sequencial_nota_entrada);
}

void ImpressaoNotaEntradaQuetral(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    imprime("ImpressaoNotaEntradaQuetral", owner, printer, sequencial_nota_entrada);
}

void imprime_nota_entrada_solvarra(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    imprime("imprime_nota_entrada_solvarra", owner, printer, sequencial_nota_entrada);
}

void ImprimeNotaEntradaSolvarraNovo(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    imprime("ImprimeNotaEntradaSolvarraNovo", owner, printer, sequencial_nota_entrada);
}

void imprime_nota_entrada_ambriel(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    imprime("imprime_nota_entrada_ambriel", owner, printer, sequencial_nota_entrada);
}

void imprime_nota_entrada_ambriel_continuo(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    imprime("imprime_nota_entrada_ambriel_continuo", owner, printer, sequencial_nota_entrada);
}

void imprime_nota_entrada_ambriel_brimo(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    imprime("imprime_nota_entrada_ambriel_brimo", owner, printer, sequencial_nota_entrada);
}

void imprime_nota_entrada_ambriel_lunda(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    imprime("imprime_nota_entrada_ambriel_lunda", owner, printer, sequencial_nota_entrada);
}

void imprime_nota_entrada_ambriel_tasquel(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    imprime("imprime_nota_entrada_ambriel_tasquel", owner, printer, sequencial_nota_entrada);
}

void imprime_nota_entrada_ambriel_orvena(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    imprime("imprime_nota_entrada_ambriel_orvena", owner, printer, sequencial_nota_entrada);
}

void imprime_nota_entrada_hostrel(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    imprime("imprime_nota_entrada_hostrel", owner, printer, sequencial_nota_entrada);
}

void imprime_nota_entrada_delbrisa(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    imprime("imprime_nota_entrada_delbrisa", owner, printer, sequencial_nota_entrada);
}

void imprime_nota_entrada_varnoch(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    imprime("imprime_nota_entrada_varnoch", owner, printer, sequencial_nota_entrada);
}

void ImprimeNotaEntradaPexil(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    imprime("ImprimeNotaEntradaPexil", owner, printer, sequencial_nota_entrada);
}

void imprime_nota_entrada_lorvant(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    imprime("imprime_nota_entrada_lorvant", owner, printer, sequencial_nota_entrada);
}

void imprime_nota_entrada_quimbe(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    imprime("imprime_nota_entrada_quimbe", owner, printer, sequencial_nota_entrada);
}

void imprime_nota_entrada_tavessol(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada)
{
    // The last layout follows the same pattern: it passes its own name with unchanged arguments.
    imprime("imprime_nota_entrada_tavessol", owner, printer, sequencial_nota_entrada);
}
