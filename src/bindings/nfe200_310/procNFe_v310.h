#pragma once
// NF-e 3.10 binding: typed reading, element by element, of a processed NF-e document of layout 3.10 (root
// nfeProc in the NF-e namespace). Every node type of procNFe_v310.def is a class IXML<Type> here, with
// Get_<member>() for each member and Set_<member>(text) for each leaf and attribute; repeated elements are
// xml::List<IXML<Type>> (IXMLDetList, IXMLVolList, ...), the NVE codes an xml::TextList. Values are the
// document's text, unconverted. An absent element reads as empty and is never created by reading. The types
// are this layout's own: nfe310::IXMLIde and nfe200::IXMLIde are unrelated.
//
//     xml::Document doc = xml::Document::fromFile(path);
//     nfe310::IXMLTNfeProc proc = nfe310::GetnfeProc(doc);
//     for (nfe310::IXMLDet det : proc.Get_NFe().Get_infNFe().Get_det())
//         det.Get_prod().Get_vProd(), det.Get_imposto().Get_ICMS().Get_ICMS00().Get_CST(), ...
#include "xml/Binding.h"

namespace nfe310 {
#define XML_LAYOUT_TABLE "bindings/nfe200_310/procNFe_v310.def"
#include "xml/DeclareLayout.h"

using IXMLNVEList = xml::TextList;

// Binds the document to its root nfeProc. Fails with "Interface not supported" (xml::Error of kind
// InterfaceCast) when the root has another name or namespace; versao is not looked at, the caller chooses the
// binding by the document's version. A new document (xml::Document()) gets an empty nfeProc root.
IXMLTNfeProc GetnfeProc(xml::Document &doc);

// The layout's root and tables, for the generic walk.
const xml::Layout &layout();
} // namespace nfe310
