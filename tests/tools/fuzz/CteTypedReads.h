#pragma once
// Typed reads and a write through both CT-e bindings, for the fuzz target: the groups the imports read
// (service taker, parties, values, ICMS situations, transported documents, billing), then a write through
// absent groups whose result must parse and read back. Failures other than xml::Error abort.
#include "bindings/cte/procCTe_v104.h"
#include "bindings/cte/procCTe_v200.h"

#include <cstdlib>

namespace fuzzcte {

template <class Inf> size_t commonReads(const Inf &inf)
{
    auto ide = inf.Get_ide();
    size_t n =
        ide.Get_toma03().Get_toma().size() + ide.Get_toma4().Get_CNPJ().size() + ide.child("toma3").child("toma").text().size();
    n += inf.Get_rem().Get_CNPJ().size() + inf.Get_dest().Get_CPF().size() + inf.Get_vPrest().Get_vTPrest().size();
    for (auto comp : inf.Get_vPrest().Get_Comp())
        n += comp.Get_vComp().size();
    auto icms = inf.Get_imp().Get_ICMS();
    n += icms.Get_ICMS00().Get_CST().size() + icms.Get_ICMS90().Get_vCred().size() + icms.Get_ICMSSN().Get_indSN().size();
    auto norm = inf.Get_infCTeNorm();
    n += norm.Get_cobr().Get_fat().Get_vOrig().size() + norm.Get_cobr().Get_dup().GetCount();
    for (int i = 0; i < norm.Get_docAnt().GetCount(); ++i)
        n += norm.Get_docAnt().Get_emiDocAnt(i).Get_idDocAnt().GetCount();
    return n;
}

inline void typedReads(xml::Document &doc)
{
    cte200::IXMLInfCte inf = cte200::GetcteProc(doc).Get_CTe().Get_infCte();
    size_t n = commonReads(inf);
    auto infDoc = inf.Get_infCTeNorm().Get_infDoc();
    for (auto nf : infDoc.Get_infNF())
        for (auto unit : nf.Get_infUnidTransp())
            n += unit.Get_infUnidCarga().GetCount() + unit.Get_lacUnidTransp().GetCount();
    for (auto nfe : infDoc.Get_infNFe())
        n += nfe.Get_chave().size();
    cte104::IXMLInfCte old = cte104::GetcteProc(doc).Get_CTe().Get_infCte();
    n += commonReads(old);
    for (auto nf : old.Get_rem().Get_infNF())
        n += nf.Get_locRet().Get_CNPJ().size();
    n += old.Get_infCteComp().Get_impComp().Get_ICMSComp().Get_ICMS20().Get_vICMS().size();
    if (n == size_t(-1)) std::abort();

    inf.Get_ide().Get_toma03().Set_toma("2");
    infDoc.Get_infNFe().Add().Set_chave("K");
    xml::Document again = xml::Document::fromBytes(doc.toXml());
    if (cte200::GetcteProc(again).Get_CTe().Get_infCte().Get_ide().Get_toma03().Get_toma() != "2") std::abort();
}

} // namespace fuzzcte
