#pragma once
// CT-e 1.04 binding: typed reading, element by element, of a processed CT-e of layout 1.04 (root cteProc in
// the CT-e namespace), as the classic import reads it: the transported documents under the sender rem, the
// containers contQt, the complement's own values and taxes. Its node types bear the names of the CT-e 2.00
// binding (procCTe_v200.h) but are types of their own, in this namespace; the two never mix.
//
//     xml::Document doc = xml::Document::fromFile(path);
//     cte104::IXMLInfCte inf = cte104::GetcteProc(doc).Get_CTe().Get_infCte();
//     for (cte104::IXMLInfNF nf : inf.Get_rem().Get_infNF()) nf.Get_nDoc(), nf.Get_vNF(), ...
#include "xml/Binding.h"

namespace cte104 {
#define XML_LAYOUT_TABLE "bindings/cte/procCTe_v104.def"
#include "xml/DeclareLayout.h"

// Binds the document to its root cteProc, with the checks of cte200::GetcteProc: "Interface not supported"
// for another root or namespace, an xml::Error of kind Version for a versao that is no CT-e layout. Like the
// 2.00 function it binds documents of every CT-e layout; members that 1.04 lacks are simply not there.
IXMLCteProc GetcteProc(xml::Document &doc);

// The layout's root and tables, for the generic walk.
const xml::Layout &layout();
} // namespace cte104
