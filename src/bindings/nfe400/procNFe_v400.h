#pragma once
// NF-e 4.00 binding: typed reading, element by element, of a processed NF-e document of layout 4.00 (root
// nfeProc in the NF-e namespace). Every node type of procNFe_v400.def is a class IXML<Type> here, with
// Get_<member>() for each member and Set_<member>(text) for each leaf and attribute; repeated elements are
// xml::List<IXML<Type>> (IXMLDetList, IXMLVolList, ...), the NVE codes an xml::TextList. Values are the
// document's text, unconverted. An absent element reads as empty and is never created by reading.
//
//     xml::Document doc = xml::Document::fromFile(path);
//     nfe400::IXMLTNfeProc proc = nfe400::GetnfeProc(doc);
//     for (nfe400::IXMLDet det : proc.Get_NFe().Get_infNFe().Get_det())
//         det.Get_prod().Get_vProd(), det.Get_imposto().Get_ICMS().Get_ICMS00().Get_CST(), ...
#include "xml/Binding.h"

namespace nfe400 {
#define XML_LAYOUT_TABLE "bindings/nfe400/procNFe_v400.def"
#include "xml/DeclareLayout.h"

using IXMLNVEList = xml::TextList;

// Binds the document to its root nfeProc. Fails with "Interface not supported" when the root has another
// name or namespace, and with an xml::Error of kind Version when nfeProc carries a versao other than 4.00.
// A new document (xml::Document()) gets an empty nfeProc root.
IXMLTNfeProc GetnfeProc(xml::Document &doc);

// The layout's root and tables, for the generic walk.
const xml::Layout &layout();
} // namespace nfe400
