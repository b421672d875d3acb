// Declares the typed nodes of a layout from its member table (see xml/Binding.h). Include it inside the
// layout's namespace, after defining XML_LAYOUT_TABLE as the table's include path. No include guard: one
// inclusion per layout.
#include "xml/Binding.h"

#ifndef XML_LAYOUT_TABLE
#error "define XML_LAYOUT_TABLE before including xml/DeclareLayout.h"
#endif

// clang-format off
// Pass 1: forward declarations and the list aliases.
#define XML_NODE(T)                                                                                                   \
    class IXML##T;                                                                                                    \
    using IXML##T##List = xml::List<IXML##T>;
#include "xml/LayoutPass.h"

// Pass 2: the typed nodes. Group and list getters are templates whose default argument is the member's
// type, so that a type may be named before it is declared; call them as plain getters.
#define XML_NODE(T)                                                                                                   \
    class IXML##T : public xml::BoundNode {                                                                           \
    public:                                                                                                           \
        using BoundNode::BoundNode;                                                                                   \
        static const xml::NodeType &nodeType();
// Opens the class through XML_NODE, then adds the accessors of a collection whose items are child
// elements named Item. Each accessor builds a fresh ListBase on this node through items_(), so the
// typed node keeps no list state of its own. The methods are const but can still write, because
// the node is only a handle on the document. Get_##Item, Add and Insert are templates defaulting
// to IXML##ItemT, so the item type may be declared further down the table. For example,
// XML_NODE_LIST(Lst, it, Itm) gives Get_it(i), which returns IXMLItm.
#define XML_NODE_LIST(T, Item, ItemT)                                                                                 \
    XML_NODE(T)                                                                                                       \
    int GetCount() const { return items_().count(); }                                                                 \
    xml::Node GetNode(int i) const { return items_().item(i); }                                                       \
    void Clear() const { items_().clear(); }                                                                          \
    void Delete(int i) const { items_().remove(i); }                                                                  \
    template <class X = IXML##ItemT>                                                                                  \
    X Get_##Item(int i) const                                                                                         \
    {                                                                                                                 \
        return X(items_().item(i));                                                                                   \
    }                                                                                                                 \
    template <class X = IXML##ItemT>                                                                                  \
    X Add() const                                                                                                     \
    {                                                                                                                 \
        return X(items_().add());                                                                                     \
    }                                                                                                                 \
    template <class X = IXML##ItemT>                                                                                  \
    X Insert(int i) const                                                                                             \
    {                                                                                                                 \
        return X(items_().insert(i));                                                                                 \
    }                                                                                                                 \
    xml::ListBase items_() const { return xml::ListBase(*this, #Item); }
// The same collection accessors for items that are leaf elements. Get_##Item returns the item's
// text as xml::Text, which points into the tree. Add and Insert go through xml::TextList, which
// writes the value into the new item element and hands it back as a plain xml::Node, not as a
// typed node.
#define XML_NODE_TEXT_LIST(T, Item)                                                                                   \
    XML_NODE(T)                                                                                                       \
    int GetCount() const { return items_().count(); }                                                                 \
    xml::Node GetNode(int i) const { return items_().item(i); }                                                       \
    void Clear() const { items_().clear(); }                                                                          \
    void Delete(int i) const { items_().remove(i); }                                                                  \
    xml::Text Get_##Item(int i) const { return items_().textItem(i); }                                                \
    xml::Node Add(std::string_view v) const { return xml::TextList(items_()).Add(v); }                                \
    xml::Node Insert(int i, std::string_view v) const { return xml::TextList(items_()).Insert(i, v); }                \
    xml::ListBase items_() const { return xml::ListBase(*this, #Item); }
// Reads and writes an attribute through attr/setAttr, so it is found by name in any namespace,
// unlike elements. #n turns the member name into a string literal.
#define XML_ATTR(n)                                                                                                   \
    xml::Text Get_##n() const { return attr(#n); }                                                                    \
    void Set_##n(std::string_view v) const { setAttr(#n, v); }
// Reads and writes a child leaf element through leaf/setLeaf. Because #n is a string literal, the
// name outlives every handle, as Node::child requires.
#define XML_TEXT(n)                                                                                                   \
    xml::Text Get_##n() const { return leaf(#n); }                                                                    \
    void Set_##n(std::string_view v) const { setLeaf(#n, v); }
// The getter passes both n and f, stringized, to leafOr. The setter always writes under n and
// never under f.
#define XML_TEXT_OR(n, f)                                                                                             \
    xml::Text Get_##n() const { return leafOr(#n, #f); }                                                              \
    void Set_##n(std::string_view v) const { setLeaf(#n, v); }
// The default template argument is only looked up when the getter is called. Pass 1 has
// forward-declared IXML##T, so the class may be named here before its definition. Calling Get_n()
// with no template argument returns the group as IXML##T.
#define XML_GROUP(n, T)                                                                                               \
    template <class X = IXML##T>                                                                                      \
    X Get_##n() const                                                                                                 \
    {                                                                                                                 \
        return group<X>(#n);                                                                                          \
    }
// ns is passed through as written, not stringized, so the table gives it as an expression such as
// a string literal. It is the alternative namespace accepted for this group besides the node's
// own.
#define XML_GROUP_NS(n, T, ns)                                                                                        \
    template <class X = IXML##T>                                                                                      \
    X Get_##n() const                                                                                                 \
    {                                                                                                                 \
        return group<X>(#n, ns);                                                                                      \
    }
// Returns the repeated children named n as an xml::List<X>. The template default argument here
// serves the same purpose as in XML_GROUP.
#define XML_LIST(n, T)                                                                                                \
    template <class X = IXML##T>                                                                                      \
    xml::List<X> Get_##n() const                                                                                      \
    {                                                                                                                 \
        return list<X>(#n);                                                                                           \
    }
// A list of leaf children named n, read and written as text through xml::TextList.
#define XML_TEXT_LIST(n)                                                                                              \
    xml::TextList Get_##n() const { return textList(#n); }
// Closes the class that XML_NODE opened, so every node in the table must end with XML_END. In pass
// 1, LayoutPass.h leaves XML_END empty, so only this pass emits the closing brace.
#define XML_END                                                                                                       \
    }                                                                                                                 \
    ;
#include "xml/LayoutPass.h"
#undef XML_LAYOUT_TABLE
// clang-format on
