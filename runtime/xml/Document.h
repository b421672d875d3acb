#pragma once
// xml::Document: a supplier's XML document held as a DOM (pugixml), with the checks every document from
// outside goes through before anything reads it: empty input, malformed XML and any DOCTYPE (with or
// without entity declarations) are refused with an xml::Error; nothing is expanded or fetched.
// The DOM keeps every value where the parser put it: reading never copies or changes the tree, so the
// text the caller loaded stays exactly what the supplier sent. Only explicit writes change the tree.
#include "core/Exception.h"

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace xml {

// Every failure of the XML layer. kind() tells which check refused the input or the call.
class Error : public rt::Exception {
  public:
    enum Kind {
        Empty,            // no bytes, only blanks, or no root element
        Malformed,        // the parser refused the text
        Doctype,          // a DOCTYPE (DTD, entity declarations) is present
        InterfaceCast,    // root of another name or namespace: "Interface not supported"
        Version,          // root of the right name and namespace, but a layout version the binding does not read
        NotSingleText,    // "Element "%s" does not contain a single text node"
        IndexOutOfBounds, // "List index out of bounds (%d)"
        Io                // the file could not be read
    };
    Error(Kind kind, QString message) : rt::Exception(std::move(message)), m_kind(kind) {}
    Kind kind() const { return m_kind; }
    QString className() const override
    {
        return m_kind == InterfaceCast      ? QStringLiteral("EIntfCastError")
               : m_kind == IndexOutOfBounds ? QStringLiteral("EListError")
                                            : QStringLiteral("EXMLDocError");
    }

  private:
    Kind m_kind;
};

namespace detail {
struct DocImpl;
}
class Node;

class Document {
  public:
    // A new document without a root; binding it creates the layout's root (for documents built by code).
    Document();
    ~Document();
    Document(Document &&) noexcept;
    Document &operator=(Document &&) noexcept;
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    // Parses text from outside. UTF-8 (with or without BOM), UTF-16 and a declared ISO-8859-1 are accepted.
    // Throws xml::Error (Empty, Malformed, Doctype).
    static Document fromBytes(std::string_view bytes);
    static Document fromFile(const QString &path);
    // Parses text that is already decoded (a document kept as text in the database): the encoding that its
    // declaration names is ignored.
    static Document fromText(const QString &text);

    // Whether the document has a root element (false only for a new document).
    bool hasRoot() const;
    // The root element as a generic node (absent for a new document).
    Node documentElement() const;
    // The tree as XML text, for documents built or changed by code. Documents from outside are stored as
    // the caller received them, never re-serialised.
    std::string toXml() const;

    // The underlying DOM, for the rare reader that needs what the node handles do not offer. An element
    // whose only content is text keeps that text in the element itself (pugixml's parse_embed_pcdata: read
    // it with text() or child_value(), not through a child node). Changes made through the DOM are not seen
    // by list caches of handles made before the change.
    pugi::xml_document &dom();

  private:
    static Document parse(std::string_view bytes, pugi::xml_encoding encoding);
    friend class Node;
    friend detail::DocImpl &impl(Document &);
    std::unique_ptr<detail::DocImpl> d;
};

} // namespace xml
