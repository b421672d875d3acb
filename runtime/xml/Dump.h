#pragma once
// The generic walk of a bound document, driven by the layout's member tables: every leaf and attribute of
// the document in document order, each marked as read by a member of the binding or not. Used by the dump
// tool, the tests that compare a binding with an independent reading, and the fuzz target.
//
// Paths are the local names from the root joined by '/', a name followed by [i] (from 0) when its parent
// has more than one child element of that name, attributes as /@name. A leaf is an element without child
// elements; namespace declarations are not attributes.
#include "xml/Binding.h"

#include <functional>
#include <string>

namespace xml {

struct Leaf {
    std::string_view path;
    std::string_view value;
    bool bound; // read by a member (attribute, text, text item) of the binding
};

// Walks the document under root, bound as rootType. A text member whose element holds child elements fails
// as its getter would.
void walkLeaves(const Node &root, const NodeType &rootType, const std::function<void(const Leaf &)> &out);

// The value with backslash, line feed, carriage return and tab written as \\, \n, \r and \t.
std::string escapeLeafValue(std::string_view value);

} // namespace xml
