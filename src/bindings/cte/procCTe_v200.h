#pragma once
// CT-e 2.00 binding: typed reading, element by element, of a processed CT-e (root cteProc in the CT-e
// namespace) of layout 2.00, and of layouts 3.00 and 4.00, whose elements it reads where they agree with
// 2.00. Every node type of procCTe_v200.def (with procCTe_common.def) is a class IXML<Type> here, with
// Get_<member>() for each member and Set_<member>(text) for each leaf and attribute; repeated elements are
// xml::List<IXML<Type>> (IXMLCompList, IXMLInfNFeList, ...). Values are the document's text, unconverted.
// An absent element reads as empty and is never created by reading; a write creates what it needs.
//
//     xml::Document doc = xml::Document::fromFile(path);
//     cte200::IXMLCteProc proc = cte200::GetcteProc(doc);
//     proc.Get_versao();                                   // "2.00", "3.00", "4.00": the caller's dispatch
//     cte200::IXMLInfCte inf = proc.Get_CTe().Get_infCte();
//     inf.Get_ide().Get_toma03().Get_toma(), inf.Get_vPrest().Get_vTPrest(), ...
//     inf.Get_ide().child("toma3")                         // elements of later layouts: generic access
#include "xml/Binding.h"

namespace cte200 {
#define XML_LAYOUT_TABLE "bindings/cte/procCTe_v200.def"
#include "xml/DeclareLayout.h"

// Binds the document to its root cteProc. Fails with "Interface not supported" when the root has another
// name or namespace (an unprocessed CTe, an NF-e), and with an xml::Error of kind Version when cteProc
// carries a versao that is no CT-e layout (1.04, 2.00, 3.00, 4.00 are read; a missing versao too).
// A new document (xml::Document()) gets an empty cteProc root.
IXMLCteProc GetcteProc(xml::Document &doc);

// The layout's root and tables, for the generic walk.
const xml::Layout &layout();
} // namespace cte200
