#include "bindings/cte/procCTe_v200.h"

namespace cte200 {
#define XML_LAYOUT_TABLE "bindings/cte/procCTe_v200.def"
#include "xml/DefineLayout.h"

const xml::Layout &layout()
{
    // 1.04 too: the import dialogs read versao of any CT-e through this binding to choose the form
    static const char *const versions[] = {"1.04", "2.00", "3.00", "4.00"};
    static const xml::Layout l{"cteProc", xml::kCTeNamespace, TXMLCteProc, versions};
    return l;
}

IXMLCteProc GetcteProc(xml::Document &doc)
{
    return IXMLCteProc(xml::bindRoot(doc, layout()));
}
} // namespace cte200
