/*
 * Defines the nfeProc root layout in the NF-e namespace from the 4.00 tables, listing only versao
 * 4.00, and binds a document's root to it.
 */
#include "bindings/nfe400/procNFe_v400.h"

namespace nfe400 {
#define XML_LAYOUT_TABLE "bindings/nfe400/procNFe_v400.def"
#include "xml/DefineLayout.h"

const xml::Layout &layout()
{
    static const char *const versions[] = {"4.00"};
    // The layout is built once on the first call; the versions array is static too, so it lives as
    // long as the layout that is given it.
    static const xml::Layout l{"nfeProc", xml::kNFeNamespace, TXMLTNfeProc, versions};
    return l;
}

IXMLTNfeProc GetnfeProc(xml::Document &doc)
{
    return IXMLTNfeProc(xml::bindRoot(doc, layout()));
}
} // namespace nfe400
