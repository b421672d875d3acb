#pragma once
// xml::Node: a handle on one element of an xml::Document, the base of every typed node of the bindings.
// A handle is a small value: copying it copies a reference, two handles of the same element compare
// equal. It holds no data of its own: every read looks at the tree at the moment of the call.
//
// Reading never creates anything. A handle may stand for an element the document lacks (an "absent"
// handle, remembering its parent and name): it reads as empty text, empty groups and empty lists.
// Writing through a handle creates what the write needs, the absent groups on its way included, each
// appended as the last child of its parent, in the parent's namespace (and with the parent's prefix).
//
// Namespaces: a child belongs to a node when its qualified or local name equals the name asked for and its
// namespace equals the node's own namespace (compared without regard to case); an optional alternative
// namespace is accepted too (the XML signature under an NF-e element). Attributes are found by name in any
// namespace.
#include "xml/Document.h"

#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xml {

// Text of an element or attribute as the document carries it (UTF-8), without copy: it points into the
// document's tree and is valid while the document lives and the value is not rewritten.
struct Text : std::string_view {
    constexpr Text() = default;
    constexpr Text(std::string_view v) : std::string_view(v) {}
    constexpr Text(const char *s) : std::string_view(s) {}
    QString toQString() const { return QString::fromUtf8(data(), qsizetype(size())); }
    std::string str() const { return std::string(*this); }
};

namespace detail {
struct Pending;
}
struct Layout;

class Node {
  public:
    Node() = default;

    // Whether the element is in the document (an absent handle becomes present once something made it).
    bool exists() const;
    bool operator==(const Node &o) const;

    // Generic access, for elements the typed members do not cover.
    std::string_view name() const;      // qualified name as written ("ds:Signature"); empty when absent
    std::string_view localName() const; // name without prefix
    std::string_view namespaceURI() const;
    // The element's own text. An element without content reads as empty text; an element holding child
    // elements or more than one node fails with "Element "<name>" does not contain a single text node".
    Text text() const;
    void setText(std::string_view value) const;
    Text attribute(std::string_view name) const;
    void setAttribute(std::string_view name, std::string_view value) const;
    // First child element of that name in this node's namespace (or in altNamespace); an absent handle
    // when there is none. The name must outlive the handle (the bindings pass literals).
    Node child(const char *name, const char *altNamespace = nullptr) const;
    Node firstChild() const;  // first child element, any name
    Node nextSibling() const; // next sibling element, any name (text and comments skipped)
    Node parent() const;
    // The DOM element (null when absent).
    pugi::xml_node element() const;

    // Makes the element exist (creating the absent groups on the way) and returns it.
    Node materialize() const;

  protected:
    // Used by the typed nodes generated from a layout table (see xml/Binding.h).
    Text leaf(const char *name) const;
    void setLeaf(const char *name, std::string_view value) const;
    Text attr(const char *name) const { return attribute(name); }
    void setAttr(const char *name, std::string_view value) const { setAttribute(name, value); }

  private:
    friend class Document;
    friend class ListBase;
    friend Node bindRootNode(Document &, const Layout &);
    Node(pugi::xml_node el, const char *ns, const char *dfl, detail::DocImpl *doc) : m_el(el), m_ns(ns), m_dfl(dfl), m_doc(doc) {}
    bool resolve() const;
    pugi::xml_node findChild(const char *name, const char *altNs, const char **ns, const char **dfl) const;
    static Node firstElementFrom(pugi::xml_node from, const char *scopeDfl, detail::DocImpl *doc);

    mutable pugi::xml_node m_el;
    mutable const char *m_ns = "";  // namespace of the element
    mutable const char *m_dfl = ""; // default namespace in scope inside the element
    detail::DocImpl *m_doc = nullptr;
    std::shared_ptr<const detail::Pending> m_pending; // parent and name, while the element may be absent
};

// The children of one name of a node (a repeated element), or the items of a node that is a collection.
// Indexes count from 0 in document order, over the items only.
class ListBase {
  public:
    ListBase() = default;
    ListBase(const Node &parent, const char *itemName) : m_parent(parent), m_item(itemName) {}

    int count() const;
    // "List index out of bounds (%d)" outside 0..count-1.
    Node item(int index) const;
    // A new empty item appended as the parent's last child (after any other children).
    Node add() const;
    // A new empty item before the item at index (index == count appends after the last item).
    Node insert(int index) const;
    void clear() const;
    void remove(int index) const;
    void remove(const Node &item) const;
    const Node &parentNode() const { return m_parent; }
    const char *itemName() const { return m_item; }

    // Text items (lists of leaf elements).
    Text textItem(int index) const { return item(index).text(); }

  private:
    const std::vector<pugi::xml_node> &items() const;
    Node m_parent;
    const char *m_item = "";
};

// A list of typed items: the list members of the bindings (IXMLDetList is List<IXMLDet>).
template <class T> class List {
  public:
    List() = default;
    explicit List(ListBase base) : m_base(base) {}

    int GetCount() const { return m_base.count(); }
    T Get_Item(int index) const { return T(m_base.item(index)); }
    Node GetNode(int index) const { return m_base.item(index); }
    T Add() const { return T(m_base.add()); }
    T Insert(int index) const { return T(m_base.insert(index)); }
    void Clear() const { m_base.clear(); }
    void Delete(int index) const { m_base.remove(index); }
    void Remove(const Node &item) const { m_base.remove(item); }
    const ListBase &base() const { return m_base; }

    class iterator {
      public:
        iterator(const ListBase *l, int i) : m_l(l), m_i(i) {}
        T operator*() const { return T(m_l->item(m_i)); }
        iterator &operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator!=(const iterator &o) const { return m_i != o.m_i; }

      private:
        const ListBase *m_l;
        int m_i;
    };
    iterator begin() const { return iterator(&m_base, 0); }
    iterator end() const { return iterator(&m_base, m_base.count()); }

  private:
    ListBase m_base;
};

// A list of text items (NVE codes, XPath expressions): Get_Item gives the item's text; Add and Insert
// write the value into a new item element and return it as a plain node.
class TextList {
  public:
    TextList() = default;
    explicit TextList(ListBase base) : m_base(base) {}

    int GetCount() const { return m_base.count(); }
    Text Get_Item(int index) const { return m_base.textItem(index); }
    Node GetNode(int index) const { return m_base.item(index); }
    Node Add(std::string_view value) const;
    Node Insert(int index, std::string_view value) const;
    void Clear() const { m_base.clear(); }
    void Delete(int index) const { m_base.remove(index); }
    void Remove(const Node &item) const { m_base.remove(item); }
    const ListBase &base() const { return m_base; }

  private:
    ListBase m_base;
};

} // namespace xml
