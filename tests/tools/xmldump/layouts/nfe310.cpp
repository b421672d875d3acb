#include "Layouts.h"
#include "bindings/nfe200_310/procNFe_v310.h"

// The binding reads any versao; the tool takes it for 3.10 documents only, so that a document is dumped with
// the layout of its own version when no layout is named.
static const xml::Layout &nfe310Documents()
{
    static const char *const versions[] = {"3.10"};
    static const xml::Layout l{nfe310::layout().rootName, nfe310::layout().ns, nfe310::layout().rootType, versions};
    return l;
}

static const tools::RegisterLayout reg("nfe310", &nfe310Documents);
