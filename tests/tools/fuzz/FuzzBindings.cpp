// Any bytes through the document checks and every registered layout's root binding, then the generic walk
// of every member, typed reads of the NF-e 4.00 items, and a write whose result must parse again.
// The only failures allowed are xml::Error.
#include "CteTypedReads.h"
#include "Layouts.h"
#include "bindings/nfe400/procNFe_v400.h"
#include "xml/Dump.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void typedReads(xml::Document &doc)
{
    nfe400::IXMLTNfeProc proc = nfe400::GetnfeProc(doc);
    nfe400::IXMLInfNFe inf = proc.Get_NFe().Get_infNFe();
    size_t n = inf.Get_ide().Get_nNF().size() + proc.Get_protNFe().Get_infProt().Get_cStat().size();
    for (nfe400::IXMLDet det : inf.Get_det()) {
        n += det.Get_prod().Get_vProd().size() + det.Get_prod().Get_NVE().GetCount();
        n += det.Get_imposto().Get_ICMS().Get_ICMS00().Get_CST().size();
        n += det.Get_imposto().Get_IPI().Get_IPITrib().Get_vIPI().size();
    }
    const auto transforms = proc.Get_NFe().Get_Signature().Get_SignedInfo().Get_Reference().Get_Transforms();
    for (int i = 0; i < transforms.GetCount(); ++i)
        n += transforms.Get_Transform(i).GetCount();
    if (n == size_t(-1)) std::abort();

    // a write through absent groups, then the result must be a document again
    inf.Get_cobr().Get_dup().Set_nDup("1");
    inf.Get_det().Add().Get_prod().Get_NVE().Add("X");
    xml::Document again = xml::Document::fromBytes(doc.toXml());
    if (nfe400::GetnfeProc(again).Get_NFe().Get_infNFe().Get_cobr().Get_dup().Get_nDup() != "1") std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        xml::Document doc = xml::Document::fromBytes(std::string_view(reinterpret_cast<const char *>(data), size));
        for (const tools::DumpLayout &l : tools::layouts()) {
            try {
                const xml::Node root = xml::bindRoot(doc, l.layout());
                size_t total = 0;
                xml::walkLeaves(root, l.layout().rootType, [&](const xml::Leaf &leaf) { total += leaf.value.size(); });
            } catch (const xml::Error &) {
            }
        }
        try {
            fuzzcte::typedReads(doc);
        } catch (const xml::Error &) {
        }
        try {
            typedReads(doc);
        } catch (const xml::Error &) {
        }
    } catch (const xml::Error &) {
    }
    return 0;
}
