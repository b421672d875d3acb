#include "Layouts.h"
#include "bindings/nfe200_310/procNFe_v200.h"

// The binding reads any versao; the tool takes it for 2.00 documents only, so that a document is dumped with
// the layout of its own version when no layout is named.
static const xml::Layout &nfe200Documents()
{
    static const char *const versions[] = {"2.00"};
    static const xml::Layout l{nfe200::layout().rootName, nfe200::layout().ns, nfe200::layout().rootType, versions};
    return l;
}

static const tools::RegisterLayout reg("nfe200", &nfe200Documents);
