#include "Sample.h"

namespace sample {
#define XML_LAYOUT_TABLE "runtime/xml/Sample.def"
#include "xml/DefineLayout.h"

const xml::Layout &layout()
{
    static const char *const versions[] = {"1.00", "1.10"};
    static const xml::Layout l{"sampleProc", kNamespace, TXMLTSampleProc, versions};
    return l;
}

IXMLTSampleProc GetsampleProc(xml::Document &doc)
{
    return IXMLTSampleProc(xml::bindRoot(doc, layout()));
}
} // namespace sample
