#pragma once
// NF-e 2.00 binding: typed reading, element by element, of a processed NF-e document of layout 2.00 (root
// nfeProc in the NF-e namespace), as the NF-e 3.10 binding (bindings/nfe200_310/procNFe_v310.h) with the
// 2.00 tables of procNFe_v200.def. The types are this layout's own: nfe200::IXMLIPI is the IPI group of
// imposto, unrelated to nfe310::IXMLIPI (the returned IPI of impostoDevol).
//
//     nfe200::IXMLTNfeProc proc = nfe200::GetnfeProc(doc);
//     proc.Get_NFe().Get_infNFe().Get_ide().Get_dhEmi();  // dhEmi, or the published dEmi where dhEmi is empty
#include "xml/Binding.h"

namespace nfe200 {
#define XML_LAYOUT_TABLE "bindings/nfe200_310/procNFe_v200.def"
#include "xml/DeclareLayout.h"

// Binds the document to its root nfeProc. Fails with "Interface not supported" (xml::Error of kind
// InterfaceCast) when the root has another name or namespace; versao is not looked at, the caller chooses the
// binding by the document's version. A new document (xml::Document()) gets an empty nfeProc root.
IXMLTNfeProc GetnfeProc(xml::Document &doc);

// The layout's root and tables, for the generic walk.
const xml::Layout &layout();
} // namespace nfe200
