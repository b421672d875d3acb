/*
 * Defines the cteProc root layout in the CT-e namespace with the versao list 1.04, 2.00, 3.00 and
 * 4.00, and binds a document's root to it.
 */
#include "bindings/cte/procCTe_v104.h"

namespace cte104 {
#define XML_LAYOUT_TABLE "bindings/cte/procCTe_v104.def"
#include "xml/DefineLayout.h"

const xml::Layout &layout()
{
    static const char *const versions[] = {"1.04", "2.00", "3.00", "4.00"};
    // The layout is a function-local static, so it is built once on the first call and every later
    // call returns the same object.
    static const xml::Layout l{"cteProc", xml::kCTeNamespace, TXMLCteProc, versions};
    return l;
}

IXMLCteProc GetcteProc(xml::Document &doc)
{
    return IXMLCteProc(xml::bindRoot(doc, layout()));
}
} // namespace cte104
