/*
 * Defines the nfeProc root layout in the NF-e namespace from the 2.00 tables with an empty version
 * list, and binds a document's root to it.
 */
#include "bindings/nfe200_310/procNFe_v200.h"

namespace nfe200 {
#define XML_LAYOUT_TABLE "bindings/nfe200_310/procNFe_v200.def"
#include "xml/DefineLayout.h"

const xml::Layout &layout()
{
    static const xml::Layout l{"nfeProc", xml::kNFeNamespace, TXMLTNfeProc, {}};
    return l;
}

IXMLTNfeProc GetnfeProc(xml::Document &doc)
{
    return IXMLTNfeProc(xml::bindRoot(doc, layout()));
}
} // namespace nfe200
