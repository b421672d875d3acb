#include "bindings/nfe200_310/procNFe_v200.h"

namespace nfe200 {
extern const xml::NodeType TXMLIdeMembers;
extern const xml::NodeType TXMLAvulsaMembers;
constexpr const xml::NodeType &TXMLIde = TXMLIdeMembers;
constexpr const xml::NodeType &TXMLAvulsa = TXMLAvulsaMembers;

#define XML_LAYOUT_TABLE "bindings/nfe200_310/procNFe_v200.def"
#include "xml/DefineLayout.h"

xml::Text IXMLIde::Get_dhEmi() const
{
    const xml::Text t = IXMLIdeMembers::Get_dhEmi();
    return t.empty() ? leaf("dEmi") : t;
}

xml::Text IXMLAvulsa::Get_dhEmi() const
{
    const xml::Text t = IXMLAvulsaMembers::Get_dhEmi();
    return t.empty() ? leaf("dEmi") : t;
}

const xml::Layout &layout()
{
    static const xml::Layout l{"nfeProc", xml::kNFeNamespace, TXMLTNfeProc, {}};
    return l;
}

IXMLTNfeProc GetnfeProc(xml::Document &doc) { return IXMLTNfeProc(xml::bindRoot(doc, layout())); }
} // namespace nfe200
