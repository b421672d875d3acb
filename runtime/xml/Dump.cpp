/*
 * Walks one document, reporting each attribute and each leaf element to a callback, together with
 * its path and whether a member of the layout's binding reads it. Walker::bound descends with a
 * node type and matches each child against the type's collection item name or its member table.
 * Children that no member claims are walked with a null type, so nothing below them counts as
 * bound. The shared path string is extended before each report or descent and cut back afterwards.
 */
#include "xml/Dump.h"

#include <cstring>
#include <strings.h>
#include <vector>

namespace xml {

namespace {

// Drops the prefix from a qualified name: "ds:Signature" gives "Signature", and a name without a
// colon is returned whole.
std::string_view localOf(std::string_view qname)
{
    size_t colon = qname.find(':');
    return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

// Compares lengths first, then ignores case. Two empty namespaces match without calling
// strncasecmp.
bool sameNs(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && (a.empty() || strncasecmp(a.data(), b.data(), a.size()) == 0);
}

// Only element children count, so an element holding text and comments is still a leaf.
bool hasElementChild(pugi::xml_node el)
{
    for (pugi::xml_node c = el.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) return true;
    return false;
}

// All text of a leaf element (text and CDATA pieces joined), as a generic reader sees it.
const std::string &joinedText(pugi::xml_node el, std::string &buf)
{
    // Starts from the element's own value, where embedded pcdata keeps the text, then appends any
    // text or CDATA children. buf is reused between calls.
    buf = el.value();
    for (pugi::xml_node c = el.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) buf += c.value();
    return buf;
}

class Walker {
  public:
    explicit Walker(const std::function<void(const Leaf &)> &out) : m_out(out) {}

    void bound(const Node &n, const NodeType *type)
    {
        pugi::xml_node el = n.element();
        attributes(el, type);
        if (!hasElementChild(el)) {
            // A leaf reached here is a group or an unclaimed element, and no member reads the text
            // of a group, so it is reported as unbound.
            report(joinedText(el, m_text), false);
            return;
        }
        // A text or group member reads only the first element of its name, so later duplicates go
        // the generic way. With two <x> under a text member x, x[0] is bound and x[1] is not.
        std::vector<std::string_view> seen; // members already given their first element
        forEachChild(n, [&](const Node &c) {
            const std::string_view local = c.localName();
            const bool inNs = sameNs(c.namespaceURI(), n.namespaceURI());
            // Collection items are the children in this node's namespace named itemName. Typed
            // items recurse with the item type, and text items are reported as bound.
            if (type && type->isCollection() && inNs && local == type->itemName) {
                if (type->itemType)
                    bound(c, type->itemType);
                else
                    report(c.text(), true);
                return;
            }
            const Member *m = type ? type->find(local) : nullptr;
            if (m && m->kind == Kind::Attribute) m = nullptr;
            // A child outside the node's namespace is claimed only when the member's alternative
            // namespace matches.
            if (m && !inNs && !(m->altNamespace && sameNs(c.namespaceURI(), m->altNamespace))) m = nullptr;
            if (m && (m->kind == Kind::Text || m->kind == Kind::Group)) {
                bool first = true;
                for (std::string_view s : seen)
                    first = first && s != local;
                if (!first)
                    m = nullptr;
                else
                    seen.push_back(local);
            }
            // text() throws when the element holds child elements, so a malformed text member
            // fails here the way its getter would.
            if (!m)
                generic(c);
            else if (m->kind == Kind::Text || m->kind == Kind::TextList)
                report(c.text(), true);
            else
                bound(c, m->type);
        });
    }

    void generic(const Node &n) { bound(n, nullptr); }

    // Public so that walkLeaves can seed it with the root's local name.
    std::string path;

  private:
    void attributes(pugi::xml_node el, const NodeType *type)
    {
        for (pugi::xml_attribute a = el.first_attribute(); a; a = a.next_attribute()) {
            std::string_view an = a.name();
            // Namespace declarations are skipped. An attribute is bound only when a member of the
            // same local name has the Attribute kind.
            if (an == "xmlns" || an.substr(0, 6) == "xmlns:") continue;
            const std::string_view local = localOf(an);
            const Member *m = type ? type->find(local) : nullptr;
            const size_t keep = path.size();
            path += "/@";
            path += local;
            report(a.value(), m && m->kind == Kind::Attribute);
            path.resize(keep);
        }
    }

    // Uses two passes: the first counts each local name, and the second numbers the repeats. For
    // children a, b, a, the paths are /a[0], /b and /a[1].
    template <class F> void forEachChild(const Node &n, F &&f)
    {
        // how many children carry each local name, for the [i] of the paths
        std::vector<std::pair<std::string_view, int>> counts;
        for (Node c = n.firstChild(); c.exists(); c = c.nextSibling()) {
            const std::string_view local = c.localName();
            auto it = counts.begin();
            while (it != counts.end() && it->first != local)
                ++it;
            if (it == counts.end())
                counts.emplace_back(local, 1);
            else
                ++it->second;
        }
        std::vector<std::pair<std::string_view, int>> next;
        for (Node c = n.firstChild(); c.exists(); c = c.nextSibling()) {
            const std::string_view local = c.localName();
            int total = 0;
            for (auto &p : counts)
                if (p.first == local) total = p.second;
            auto it = next.begin();
            while (it != next.end() && it->first != local)
                ++it;
            if (it == next.end()) it = next.insert(next.end(), {local, 0});
            const size_t keep = path.size();
            path += '/';
            path += local;
            if (total > 1) {
                path += '[';
                path += std::to_string(it->second);
                path += ']';
            }
            ++it->second;
            f(c);
            // Cuts the path back before the next sibling, so each child's path hangs off its
            // parent's path.
            path.resize(keep);
        }
    }

    // Leaf::path views the shared path, so it is valid only during the callback.
    void report(std::string_view value, bool isBound) { m_out(Leaf{path, value, isBound}); }

    const std::function<void(const Leaf &)> &m_out;
    std::string m_text;
};

} // namespace

void walkLeaves(const Node &root, const NodeType &rootType, const std::function<void(const Leaf &)> &out)
{
    // An absent root reports nothing.
    if (!root.exists()) return;
    Walker w(out);
    w.path = std::string(root.localName());
    w.bound(root, &rootType);
}

std::string escapeLeafValue(std::string_view value)
{
    std::string s;
    s.reserve(value.size());
    // Other bytes are copied unchanged, so each value fits on one line. For example, a tab between
    // a and b comes out as a\tb.
    for (char c : value) {
        switch (c) {
        case '\\':
            s += "\\\\";
            break;
        case '\n':
            s += "\\n";
            break;
        case '\r':
            s += "\\r";
            break;
        case '\t':
            s += "\\t";
            break;
        default:
            s += c;
        }
    }
    return s;
}

} // namespace xml
