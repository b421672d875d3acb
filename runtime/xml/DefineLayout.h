// Defines the node type descriptors (the member tables as data) of a layout from its member table (see
// xml/Binding.h). Include it in the layout's .cpp, inside the layout's namespace, after defining
// XML_LAYOUT_TABLE. No include guard: one inclusion per layout.
#include "xml/Binding.h"

#include <iterator>

#ifndef XML_LAYOUT_TABLE
#error "define XML_LAYOUT_TABLE before including xml/DefineLayout.h"
#endif

// Pass 1: declarations, so that members may name types declared further down.
#define XML_NODE(T) extern const xml::NodeType TXML##T;
#include "xml/LayoutPass.h"

// Pass 2: the member arrays, each closed by an empty entry (a type may have no members).
#define XML_NODE(T) static const xml::Member TXML##T##_members[] = {
#define XML_ATTR(n) {#n, xml::Kind::Attribute, nullptr, nullptr, nullptr},
#define XML_TEXT(n) {#n, xml::Kind::Text, nullptr, nullptr, nullptr},
#define XML_TEXT_OR(n, f) {#n, xml::Kind::Text, nullptr, nullptr, #f},
#define XML_GROUP(n, T) {#n, xml::Kind::Group, &TXML##T, nullptr, nullptr},
#define XML_GROUP_NS(n, T, ns) {#n, xml::Kind::Group, &TXML##T, ns, nullptr},
#define XML_LIST(n, T) {#n, xml::Kind::List, &TXML##T, nullptr, nullptr},
#define XML_TEXT_LIST(n) {#n, xml::Kind::TextList, nullptr, nullptr, nullptr},
#define XML_END                                                                                                                  \
    {                                                                                                                            \
        nullptr, xml::Kind::Text, nullptr, nullptr, nullptr                                                                      \
    }                                                                                                                            \
    }                                                                                                                            \
    ;
#include "xml/LayoutPass.h"

// Pass 3: the descriptors.
#define XML_NODE_DESCRIPTOR(T, item, itemType)                                                                                   \
    const xml::NodeType TXML##T{"TXML" #T, TXML##T##_members, std::size(TXML##T##_members) - 1, item, itemType};                 \
    const xml::NodeType &IXML##T::nodeType()                                                                                     \
    {                                                                                                                            \
        return TXML##T;                                                                                                          \
    }
#define XML_NODE(T) XML_NODE_DESCRIPTOR(T, nullptr, nullptr)
#define XML_NODE_LIST(T, Item, ItemT) XML_NODE_DESCRIPTOR(T, #Item, &TXML##ItemT)
#define XML_NODE_TEXT_LIST(T, Item) XML_NODE_DESCRIPTOR(T, #Item, nullptr)
#include "xml/LayoutPass.h"
#undef XML_NODE_DESCRIPTOR
#undef XML_LAYOUT_TABLE
