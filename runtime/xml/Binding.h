#pragma once
// The binding engine shared by every document layout (NF-e 4.00, 3.10, 2.00, CT-e 2.00, 1.04).
//
// A binding gives typed access, element by element, to a document of one layout: one typed node per
// element type of the layout, every leaf and attribute read as text exactly as the document carries it,
// repeated elements as lists with a count and indexed items. Nothing is converted or validated, and
// nothing is copied: getters return views into the document (xml::Text). Reading an element the document
// lacks gives empty text, an empty group or an empty list and never creates it, so a document bound and
// read stays what the supplier signed; setters create what they write (see xml/Node.h).
//
// HOW A LAYOUT IS DECLARED
//
// 1. A member table, <unit>.def, one block per node type, members in the order of the layout:
//
//        XML_NODE(TNfeProc)                        // typed node IXMLTNfeProc, descriptor TXMLTNfeProc
//          XML_ATTR(versao)                        // attribute:   Text Get_versao(); Set_versao(v)
//          XML_GROUP(NFe, TNFe)                    // group:       IXMLTNFe Get_NFe()
//          XML_GROUP(protNFe, TProtNFe)
//        XML_END
//        XML_NODE(Ide)
//          XML_TEXT(cUF)                           // leaf:        Text Get_cUF(); Set_cUF(v)
//          XML_LIST(NFref, NFref)                  // repeated:    xml::List<IXMLNFref> Get_NFref()
//        XML_END
//        XML_NODE(Prod)
//          XML_TEXT_LIST(NVE)                      // repeated leaf: xml::TextList Get_NVE()
//        XML_END
//        XML_NODE(Ide)
//          XML_TEXT_OR(dhEmi, dEmi)                // leaf read from dEmi when dhEmi is empty; written as dhEmi
//        XML_END
//        XML_NODE(TNFe)
//          XML_GROUP_NS(Signature, SignatureType, xml::kSignatureNamespace)  // also in that namespace
//        XML_END
//        XML_NODE_LIST(TransformsType, Transform, TransformType)  // a node that is itself a list of Transform
//        XML_END
//        XML_NODE_TEXT_LIST(TransformType, XPath)  // a node that is itself a list of text items XPath
//          XML_ATTR(Algorithm)
//        XML_END
//
//    A type used by several elements (retirada and entrega -> TLocal) is declared once and named in each
//    parent; one element name may map to different types under different parents (IPI -> TIpi / IPI).
//    Types may be named before they are declared. A node list's item getter is Get_<item>(i), plus
//    GetCount, Add, Insert, Clear, Delete. Every node type T also gets the list alias IXML<T>List.
//
// 2. The header of the unit declares the typed nodes inside the layout's own namespace:
//
//        namespace nfe400 {
//        #define XML_LAYOUT_TABLE "bindings/nfe400/procNFe_v400.def"
//        #include "xml/DeclareLayout.h"
//        IXMLTNfeProc GetnfeProc(xml::Document &doc);   // the entry function
//        const xml::Layout &layout();                   // for the dump tool and the fuzz target
//        }
//
// 3. The .cpp defines the descriptors (member tables as data) and the entry function:
//
//        namespace nfe400 {
//        #define XML_LAYOUT_TABLE "bindings/nfe400/procNFe_v400.def"
//        #include "xml/DefineLayout.h"
//        const xml::Layout &layout() {
//            static const char *const versions[] = {"4.00"};
//            static const xml::Layout l{"nfeProc", xml::kNFeNamespace, TXMLTNfeProc, versions};
//            return l;
//        }
//        IXMLTNfeProc GetnfeProc(xml::Document &doc) { return IXMLTNfeProc(xml::bindRoot(doc, layout())); }
//        }
//
// 4. One file tests/tools/xmldump/layouts/<name>.cpp registers the layout with the dump tool and the fuzz
//    target (static const tools::RegisterLayout reg("nfe400", &nfe400::layout);); the fuzz target compiles
//    every .cpp under src/bindings/ by itself.
//
// The entry function checks the root's name and namespace ("Interface not supported" otherwise) and,
// when the root carries versao, that it is one of the layout's versions (an empty list: any); a new
// document gets the root. The descriptors drive the generic walk (xml/Dump.h) used by the dump tool, the
// tests and the fuzz target. Group and list getters are templates whose default argument is the member's
// type (so that types can be named before they are declared); call them as plain getters.
//
// Readers reach what the tables do not cover through the generic node access every typed node keeps
// (xml::Node: child, nextSibling, text, attribute), and all elements of a name that a table reads as a single
// group (the instalments dup, say) through xml::ListBase(node, "dup").
#include "xml/Node.h"

#include <cstdint>
#include <span>

namespace xml {

// Namespaces of the published fiscal layouts and of the XML signature.
inline constexpr const char *kNFeNamespace = "http://www.portalfiscal.inf.br/nfe";
inline constexpr const char *kCTeNamespace = "http://www.portalfiscal.inf.br/cte";
inline constexpr const char *kSignatureNamespace = "http://www.w3.org/2000/09/xmldsig#";

enum class Kind : std::uint8_t { Attribute, Text, Group, List, TextList };

struct NodeType;

// One member of a node type: an attribute, a leaf, a group (first child of that name), a list of typed
// items or a list of text items. type is the child's or item's node type (groups and lists).
struct Member {
    const char *name;
    Kind kind;
    const NodeType *type;
    const char *altNamespace; // a second namespace accepted for the child (groups only), or null
    const char *fallback;     // text members: the element read when the member's own is empty, or null
};

// A node type: its members in layout order and, for a node that is itself a collection, its item name and
// item type (null item type: text items).
struct NodeType {
    const char *name; // "TXMLIde"
    const Member *members;
    std::size_t memberCount;
    const char *itemName;
    const NodeType *itemType;

    std::span<const Member> memberList() const { return {members, memberCount}; }
    bool isCollection() const { return itemName != nullptr; }
    // The member of that name (or whose fallback element has that name).
    const Member *find(std::string_view member) const;
};

// The root of a layout: its element name, namespace, node type and the versao values it reads (empty: any).
struct Layout {
    const char *rootName;
    const char *ns;
    const NodeType &rootType;
    std::span<const char *const> versions;
};

// Binds the document to the layout's root (see above). Throws xml::Error (InterfaceCast, Version).
Node bindRootNode(Document &doc, const Layout &layout);
inline Node bindRoot(Document &doc, const Layout &layout)
{
    return bindRootNode(doc, layout);
}

// The base of the typed nodes generated from a layout table.
class BoundNode : public Node {
  public:
    BoundNode() = default;
    explicit BoundNode(const Node &n) : Node(n) {}

  protected:
    template <class T> T group(const char *name, const char *altNs = nullptr) const { return T(child(name, altNs)); }
    template <class T> List<T> list(const char *name) const { return List<T>(ListBase(*this, name)); }
    TextList textList(const char *name) const { return TextList(ListBase(*this, name)); }
    Text leafOr(const char *name, const char *fallback) const
    {
        const Text t = leaf(name);
        return t.empty() ? leaf(fallback) : t;
    }
};

} // namespace xml
