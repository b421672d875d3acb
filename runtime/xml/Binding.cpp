#include "xml/Binding.h"

#include <QFile>
#include <cstring>
#include <strings.h>
#include <unordered_map>

namespace xml {

namespace detail {

struct ListKey {
    const void *parent;
    const char *name;
    bool operator==(const ListKey &o) const { return parent == o.parent && name == o.name; }
};
struct ListKeyHash {
    std::size_t operator()(const ListKey &k) const
    {
        return std::hash<const void *>()(k.parent) * 31 + std::hash<const void *>()(k.name);
    }
};

struct DocImpl {
    pugi::xml_document dom;
    // Items of the lists read by index, so that walking a list of n items costs n, not n squared.
    // Dropped on every write made through the handles.
    std::unordered_map<ListKey, std::vector<pugi::xml_node>, ListKeyHash> lists;
    // Bumped by every write made through the handles: absent handles look again only after a write.
    unsigned generation = 0;
    // Whether any element name may carry a prefix; without prefixes a child is found by its plain name.
    bool prefixed = true;
    void changed()
    {
        lists.clear();
        ++generation;
    }
};

struct Pending {
    Node parent;
    const char *name;
    const char *altNs;
    mutable unsigned generation; // the document's generation when the element was last looked for
};

} // namespace detail

using detail::DocImpl;

namespace {

const char kXmlNamespace[] = "http://www.w3.org/XML/1998/namespace";

// Namespaces compare without regard to case; an element with an undeclared prefix has none (null) and
// matches nothing.
bool nsEqual(const char *a, const char *b)
{
    return a && b && (a == b || strcasecmp(a, b) == 0);
}

// Namespace bound to prefix at el, looking up through its ancestors; null when undeclared.
const char *resolvePrefix(pugi::xml_node el, std::string_view prefix)
{
    if (prefix == "xml") return kXmlNamespace;
    for (pugi::xml_node n = el; n && n.type() == pugi::node_element; n = n.parent()) {
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            const char *an = a.name();
            if (std::strncmp(an, "xmlns:", 6) == 0 && prefix == an + 6) return a.value();
        }
    }
    return nullptr;
}

// The default namespace declared on el itself, or inherited.
const char *defaultNamespace(pugi::xml_node el, const char *inherited)
{
    for (pugi::xml_attribute a = el.first_attribute(); a; a = a.next_attribute())
        if (std::strcmp(a.name(), "xmlns") == 0) return a.value();
    return inherited;
}

// Namespace of el given the default namespace in scope in its parent.
const char *elementNamespace(pugi::xml_node el, const char *dfl)
{
    const char *name = el.name();
    if (const char *colon = std::strchr(name, ':')) return resolvePrefix(el, std::string_view(name, size_t(colon - name)));
    return dfl;
}

bool localNameIs(const char *qname, const char *name)
{
    // one pass: equal names, or a prefix followed by the name (names asked for never hold a colon, so a
    // colon of qname lies at or after the first difference)
    const char *q = qname;
    const char *n = name;
    while (*q && *q == *n)
        ++q, ++n;
    if (*q == 0 && *n == 0) return true;
    for (; *q; ++q)
        if (*q == ':') return std::strcmp(q + 1, name) == 0;
    return false;
}

// Whether the text declares a namespace prefix. Without a declaration no element name can carry a bound
// prefix (elements with an undeclared prefix belong to no namespace and never match), so children can be
// found by their plain name. UTF-16 text is taken as prefixed (the slower lookup is always right).
bool declaresPrefixes(std::string_view bytes)
{
    if (bytes.size() >= 2 && (bytes[0] == 0 || bytes[1] == 0 || uchar(bytes[0]) >= 0xFE)) return true;
    return memmem(bytes.data(), bytes.size(), "xmlns:", 6) != nullptr;
}

bool isText(pugi::xml_node n)
{
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

[[noreturn]] void throwNotSingleText(pugi::xml_node el)
{
    throw Error(Error::NotSingleText,
                QStringLiteral("Element \"%1\" does not contain a single text node").arg(QString::fromUtf8(el.name())));
}

// The text of a leaf. The parser keeps the text of an element whose only content is text in the element
// itself (parse_embed_pcdata); any other content is child nodes.
Text singleText(pugi::xml_node el)
{
    pugi::xml_node c = el.first_child();
    const char *embedded = el.value();
    if (!c) return Text(embedded);
    if (*embedded || c.next_sibling() || !isText(c)) throwNotSingleText(el);
    return Text(c.value());
}

void writeSingleText(pugi::xml_node el, std::string_view value)
{
    singleText(el); // the same rule as reading
    el.text().set(value.data(), value.size());
}

std::string qualifiedChildName(pugi::xml_node parent, const char *name)
{
    const char *pn = parent.name();
    if (const char *colon = std::strchr(pn, ':')) return std::string(pn, size_t(colon - pn + 1)) + name;
    return name;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Document

Document::Document() : d(std::make_unique<DocImpl>()) {}
Document::~Document() = default;
Document::Document(Document &&) noexcept = default;
Document &Document::operator=(Document &&) noexcept = default;

detail::DocImpl &impl(Document &doc)
{
    return *doc.d;
}

Document Document::fromBytes(std::string_view bytes)
{
    return parse(bytes, pugi::encoding_auto);
}

Document Document::fromText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return parse(std::string_view(utf8.constData(), size_t(utf8.size())), pugi::encoding_utf8);
}

Document Document::parse(std::string_view bytes, pugi::xml_encoding encoding)
{
    bool blank = true;
    for (char c : bytes)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            blank = false;
            break;
        }
    if (blank) throw Error(Error::Empty, QStringLiteral("XML document is empty"));

    // text that does not open with markup is no XML at all (pugixml would read it as an empty fragment)
    std::string_view head = bytes.substr(bytes.find_first_not_of(" \t\r\n"));
    const bool utf16 = encoding == pugi::encoding_auto && head.size() >= 2 &&
                       ((uchar(head[0]) == 0xFF && uchar(head[1]) == 0xFE) ||
                        (uchar(head[0]) == 0xFE && uchar(head[1]) == 0xFF) || head[1] == 0 || head[0] == 0);
    if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
    if (!utf16 && (head.empty() || head[0] != '<'))
        throw Error(Error::Malformed, QStringLiteral("Invalid XML document: it does not begin with markup"));

    Document doc;
    doc.d->prefixed = declaresPrefixes(bytes);
    // parse_doctype keeps a DOCTYPE as a node so that it can be refused; pugixml never expands entities
    // other than the predefined ones. parse_ws_pcdata_single keeps a leaf made only of blanks as it is.
    const unsigned options =
        pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;
    pugi::xml_parse_result r = doc.d->dom.load_buffer(bytes.data(), bytes.size(), options, encoding);
    if (r.status == pugi::status_bad_doctype)
        throw Error(Error::Doctype, QStringLiteral("XML documents with a DOCTYPE declaration are not accepted"));
    if (!r && r.status != pugi::status_no_document_element)
        throw Error(Error::Malformed, QStringLiteral("Invalid XML document: %1 (at byte %2)")
                                          .arg(QString::fromUtf8(r.description()))
                                          .arg(qint64(r.offset)));
    // pugixml also reads fragments: exactly one root element and no text beside it make a document
    int roots = 0;
    for (pugi::xml_node n = doc.d->dom.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_doctype)
            throw Error(Error::Doctype, QStringLiteral("XML documents with a DOCTYPE declaration are not accepted"));
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            throw Error(Error::Malformed, QStringLiteral("Invalid XML document: text outside the root element"));
        if (n.type() == pugi::node_element && ++roots > 1)
            throw Error(Error::Malformed, QStringLiteral("Invalid XML document: more than one root element"));
    }
    if (roots == 0) throw Error(Error::Empty, QStringLiteral("XML document has no root element"));
    return doc;
}

Document Document::fromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(Error::Io, QStringLiteral("Cannot open XML file \"%1\": %2").arg(path, f.errorString()));
    const QByteArray bytes = f.readAll();
    return fromBytes(std::string_view(bytes.constData(), size_t(bytes.size())));
}

bool Document::hasRoot() const
{
    return bool(d->dom.document_element());
}

Node Document::documentElement() const
{
    pugi::xml_node el = d->dom.document_element();
    if (!el) return Node();
    const char *dfl = defaultNamespace(el, "");
    return Node(el, elementNamespace(el, dfl), dfl, d.get());
}

std::string Document::toXml() const
{
    struct Writer : pugi::xml_writer {
        std::string out;
        void write(const void *data, size_t size) override { out.append(static_cast<const char *>(data), size); }
    } w;
    d->dom.save(w, "", pugi::format_raw);
    return w.out;
}

pugi::xml_document &Document::dom()
{
    return d->dom;
}

// ---------------------------------------------------------------------------------------------------------
// Node

bool Node::resolve() const
{
    if (m_el) return true;
    if (!m_pending || m_pending->generation == m_doc->generation) return false;
    m_pending->generation = m_doc->generation;
    const Node &p = m_pending->parent;
    if (!p.resolve()) return false;
    m_el = p.findChild(m_pending->name, m_pending->altNs, &m_ns, &m_dfl);
    return bool(m_el);
}

bool Node::exists() const
{
    return resolve();
}

bool Node::operator==(const Node &o) const
{
    resolve();
    o.resolve();
    if (m_el || o.m_el) return m_el == o.m_el;
    if (!m_pending || !o.m_pending) return m_pending == o.m_pending;
    return m_pending->parent == o.m_pending->parent && std::strcmp(m_pending->name, o.m_pending->name) == 0;
}

std::string_view Node::name() const
{
    if (resolve()) return m_el.name();
    return {};
}

std::string_view Node::localName() const
{
    std::string_view n = name();
    size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

std::string_view Node::namespaceURI() const
{
    if (resolve() && m_ns) return m_ns;
    return {};
}

Text Node::text() const
{
    if (!resolve()) return {};
    return singleText(m_el);
}

void Node::setText(std::string_view value) const
{
    Node n = materialize();
    writeSingleText(n.m_el, value);
    m_doc->changed();
}

Text Node::attribute(std::string_view name) const
{
    if (!resolve()) return {};
    for (pugi::xml_attribute a = m_el.first_attribute(); a; a = a.next_attribute()) {
        std::string_view an = a.name();
        if (an == name) return Text(a.value());
        size_t colon = an.find(':');
        if (colon != std::string_view::npos && an.substr(colon + 1) == name && an.substr(0, colon) != "xmlns")
            return Text(a.value());
    }
    return {};
}

void Node::setAttribute(std::string_view name, std::string_view value) const
{
    Node n = materialize();
    const std::string key(name);
    pugi::xml_attribute a = n.m_el.attribute(key.c_str());
    if (!a) a = n.m_el.append_attribute(key.c_str());
    a.set_value(value.data(), value.size());
    m_doc->changed();
}

pugi::xml_node Node::findChild(const char *name, const char *altNs, const char **ns, const char **dfl) const
{
    pugi::xml_node c;
    if (!m_doc->prefixed) {
        // no prefixes anywhere: the first child of that name, unless it declares another namespace
        for (c = m_el.child(name); c; c = c.next_sibling(name)) {
            *dfl = c.first_attribute() ? defaultNamespace(c, m_dfl) : m_dfl;
            *ns = *dfl;
            if (nsEqual(*ns, m_ns) || (altNs && nsEqual(*ns, altNs))) return c;
        }
        return {};
    }
    for (c = m_el.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || !localNameIs(c.name(), name)) continue;
        *dfl = c.first_attribute() ? defaultNamespace(c, m_dfl) : m_dfl;
        *ns = elementNamespace(c, *dfl);
        if (nsEqual(*ns, m_ns) || (altNs && nsEqual(*ns, altNs))) return c;
    }
    return {};
}

Node Node::child(const char *name, const char *altNamespace) const
{
    if (resolve()) {
        const char *ns, *dfl;
        if (pugi::xml_node c = findChild(name, altNamespace, &ns, &dfl)) return Node(c, ns, dfl, m_doc);
    }
    if (!m_doc) return Node();
    Node absent;
    absent.m_doc = m_doc;
    absent.m_pending = std::make_shared<const detail::Pending>(detail::Pending{*this, name, altNamespace, m_doc->generation});
    return absent;
}

Node Node::firstElementFrom(pugi::xml_node c, const char *scopeDfl, detail::DocImpl *doc)
{
    for (; c; c = c.next_sibling())
        if (c.type() == pugi::node_element) {
            const char *dfl = defaultNamespace(c, scopeDfl);
            return Node(c, elementNamespace(c, dfl), dfl, doc);
        }
    return Node();
}

Node Node::firstChild() const
{
    if (!resolve()) return Node();
    return firstElementFrom(m_el.first_child(), m_dfl, m_doc);
}

Node Node::nextSibling() const
{
    if (!resolve()) return Node();
    pugi::xml_node p = m_el.parent();
    const char *pdfl = "";
    if (p.type() == pugi::node_element) {
        // the default namespace in scope in the parent: ours unless we declare our own
        pdfl = m_dfl;
        for (pugi::xml_attribute a = m_el.first_attribute(); a; a = a.next_attribute())
            if (std::strcmp(a.name(), "xmlns") == 0) {
                pdfl = parent().m_dfl;
                break;
            }
    }
    return firstElementFrom(m_el.next_sibling(), pdfl, m_doc);
}

Node Node::parent() const
{
    if (m_pending && !resolve()) return m_pending->parent;
    if (!m_el) return Node();
    pugi::xml_node p = m_el.parent();
    if (p.type() != pugi::node_element) return Node();
    // the parent's in-scope default namespace comes from its own ancestors
    const char *dfl = "";
    std::vector<pugi::xml_node> chain;
    for (pugi::xml_node n = p; n && n.type() == pugi::node_element; n = n.parent())
        chain.push_back(n);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        dfl = defaultNamespace(*it, dfl);
    return Node(p, elementNamespace(p, dfl), dfl, m_doc);
}

pugi::xml_node Node::element() const
{
    resolve();
    return m_el;
}

Node Node::materialize() const
{
    if (resolve()) return *this;
    if (!m_pending) throw Error(Error::Empty, QStringLiteral("XML node has no document"));
    Node p = m_pending->parent.materialize();
    const std::string qname = qualifiedChildName(p.m_el, m_pending->name);
    pugi::xml_node el = p.m_el.append_child(qname.c_str());
    m_el = el;
    m_ns = p.m_ns;
    m_dfl = p.m_dfl;
    m_doc->changed();
    return *this;
}

Text Node::leaf(const char *name) const
{
    if (!resolve()) return {};
    const char *ns, *dfl;
    if (pugi::xml_node c = findChild(name, nullptr, &ns, &dfl)) return singleText(c);
    return {};
}

void Node::setLeaf(const char *name, std::string_view value) const
{
    child(name).setText(value);
}

// ---------------------------------------------------------------------------------------------------------
// Lists

namespace {
const std::vector<pugi::xml_node> kNoItems;
}

const std::vector<pugi::xml_node> &ListBase::items() const
{
    if (!m_parent.resolve() || !m_parent.m_doc) return kNoItems;
    const Node &p = m_parent;
    auto [it, inserted] = p.m_doc->lists.try_emplace(detail::ListKey{p.m_el.internal_object(), m_item});
    if (inserted) {
        for (pugi::xml_node c = p.m_el.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || !localNameIs(c.name(), m_item)) continue;
            const char *dfl = c.first_attribute() ? defaultNamespace(c, p.m_dfl) : p.m_dfl;
            if (nsEqual(elementNamespace(c, dfl), p.m_ns)) it->second.push_back(c);
        }
    }
    return it->second;
}

int ListBase::count() const
{
    return int(items().size());
}

Node ListBase::item(int index) const
{
    const auto &all = items();
    if (index < 0 || size_t(index) >= all.size())
        throw Error(Error::IndexOutOfBounds, QStringLiteral("List index out of bounds (%1)").arg(index));
    pugi::xml_node el = all[size_t(index)];
    const char *dfl = el.first_attribute() ? defaultNamespace(el, m_parent.m_dfl) : m_parent.m_dfl;
    return Node(el, m_parent.m_ns, dfl, m_parent.m_doc);
}

Node ListBase::add() const
{
    Node p = m_parent.materialize();
    const std::string qname = qualifiedChildName(p.m_el, m_item);
    pugi::xml_node el = p.m_el.append_child(qname.c_str());
    p.m_doc->changed();
    return Node(el, p.m_ns, p.m_dfl, p.m_doc);
}

Node ListBase::insert(int index) const
{
    const int n = count();
    if (index < 0 || index > n) throw Error(Error::IndexOutOfBounds, QStringLiteral("List index out of bounds (%1)").arg(index));
    if (index == n && n == 0) return add();
    Node p = m_parent.materialize();
    const std::string qname = qualifiedChildName(p.m_el, m_item);
    pugi::xml_node el = index == n ? p.m_el.insert_child_after(qname.c_str(), item(n - 1).m_el)
                                   : p.m_el.insert_child_before(qname.c_str(), item(index).m_el);
    p.m_doc->changed();
    return Node(el, p.m_ns, p.m_dfl, p.m_doc);
}

void ListBase::clear() const
{
    const auto all = items(); // a copy: removing drops the cache
    for (pugi::xml_node el : all)
        m_parent.m_el.remove_child(el);
    if (!all.empty()) m_parent.m_doc->changed();
}

void ListBase::remove(int index) const
{
    remove(item(index));
}

void ListBase::remove(const Node &item) const
{
    pugi::xml_node el = item.element();
    if (el && el.parent() == m_parent.element()) {
        m_parent.m_el.remove_child(el);
        m_parent.m_doc->changed();
    }
}

Node TextList::Add(std::string_view value) const
{
    Node n = m_base.add();
    n.setText(value);
    return n;
}

Node TextList::Insert(int index, std::string_view value) const
{
    Node n = m_base.insert(index);
    n.setText(value);
    return n;
}

// ---------------------------------------------------------------------------------------------------------
// Layouts

const Member *NodeType::find(std::string_view member) const
{
    for (const Member &m : memberList())
        if (member == m.name || (m.fallback && member == m.fallback)) return &m;
    return nullptr;
}

Node bindRootNode(Document &doc, const Layout &layout)
{
    DocImpl &d = impl(doc);
    if (!d.dom.document_element()) {
        // a new document gets the layout's root, in the layout's namespace
        pugi::xml_node root = d.dom.append_child(layout.rootName);
        root.append_attribute("xmlns").set_value(layout.ns);
        d.changed();
    }
    Node root = doc.documentElement();
    if (root.localName() != layout.rootName || !nsEqual(root.m_ns, layout.ns))
        throw Error(Error::InterfaceCast, QStringLiteral("Interface not supported"));
    if (!layout.versions.empty()) {
        pugi::xml_attribute v = root.m_el.attribute("versao");
        if (v) {
            bool known = false;
            for (const char *accepted : layout.versions)
                known = known || std::strcmp(v.value(), accepted) == 0;
            if (!known) {
                QStringList expected;
                for (const char *accepted : layout.versions)
                    expected << QString::fromUtf8(accepted);
                throw Error(Error::Version, QStringLiteral("Layout version \"%1\" of <%2> is not read by this binding (reads %3)")
                                                .arg(QString::fromUtf8(v.value()), QString::fromUtf8(layout.rootName),
                                                     expected.join(QStringLiteral(", "))));
            }
        }
    }
    return root;
}

} // namespace xml
