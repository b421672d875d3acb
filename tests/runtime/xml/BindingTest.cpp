// The binding engine on the sample layout: loading checks, root binding, reads that never create, namespaces,
// the single-text rule, lists, node lists, writes and the generic walk.
#include "Sample.h"
#include "xml/Dump.h"

#include <gtest/gtest.h>

namespace xml {
// Lets gtest print Text values in quotes when an assertion fails, through their string_view
// conversion.
inline void PrintTo(const Text &t, std::ostream *os)
{
    *os << '"' << std::string_view(t) << '"';
}
} // namespace xml

using namespace sample;

namespace {

// Sample input: numero has padding, one valor is CDATA with an ampersand, extra is unknown to the
// layout, there are two dup elements, IPI appears under both item and devol, and the Signature
// sits in its own namespace with a two-line value.
const char *kDoc = R"(<?xml version="1.0" encoding="UTF-8"?>
<sampleProc xmlns="http://example.org/sample" versao="1.10">
  <doc Id="D1">
    <numero>  42 </numero>
    <emit><CPF>12345678909</CPF></emit>
    <item n="1"><valor>10.00</valor><codigo>A</codigo><codigo>B</codigo><IPI><CST>50</CST><vIPI>1.00</vIPI></IPI></item>
    <extra>not in the table</extra>
    <item n="2"><valor>20.00</valor></item>
    <item n="3"><valor><![CDATA[30 & more]]></valor></item>
    <cobr><dup><nDup>001</nDup></dup><dup><nDup>002</nDup></dup></cobr>
    <devol><pDevol>100</pDevol><IPI><vIPIDevol>5.00</vIPIDevol></IPI></devol>
  </doc>
  <Signature xmlns="http://www.w3.org/2000/09/xmldsig#">
    <Transforms><Transform Algorithm="a1"/><Transform Algorithm="a2"><XPath>x1</XPath><XPath>x2</XPath></Transform></Transforms>
    <SignatureValue>AAAA
BBBB</SignatureValue>
  </Signature>
</sampleProc>)";

// Carries the parsed document and the root handle; bind sets root only after doc is built, since
// GetsampleProc needs the document.
struct Bound {
    xml::Document doc;
    IXMLTSampleProc root;
};

Bound bind(const char *text)
{
    Bound b{xml::Document::fromBytes(text), {}};
    b.root = GetsampleProc(b.doc);
    return b;
}

// One refused input: name becomes the test-name suffix, text is parsed, and kind is the error
// category expected.
struct BadInput {
    const char *name;
    std::string text;
    xml::Error::Kind kind;
};

class LoadRefusal : public ::testing::TestWithParam<BadInput> {};

// If parsing returns, the case fails; a refusal must carry the expected kind and a non-empty
// message.
TEST_P(LoadRefusal, GivesAClearError)
{
    try {
        xml::Document::fromBytes(GetParam().text);
        FAIL() << "accepted";
    } catch (const xml::Error &e) {
        EXPECT_EQ(e.kind(), GetParam().kind) << e.what();
        EXPECT_FALSE(e.message().isEmpty());
    }
}

// Empty, whitespace-only and declaration-plus-comment input is Empty; unclosed tags, two roots and
// non-XML are Malformed; any DOCTYPE, including those declaring internal or external entities or
// placed inside an element, is Doctype.
INSTANTIATE_TEST_SUITE_P(
    Engine, LoadRefusal,
    ::testing::Values(
        BadInput{"empty", "", xml::Error::Empty}, BadInput{"blanks", " \r\n\t ", xml::Error::Empty},
        BadInput{"declaration_only", "<?xml version=\"1.0\"?>\n<!-- nothing -->", xml::Error::Empty},
        BadInput{"unclosed", "<sampleProc><doc></sampleProc>", xml::Error::Malformed},
        BadInput{"two_roots", "<a/><b/>", xml::Error::Malformed}, BadInput{"not_xml", "%PDF-1.4 binary", xml::Error::Malformed},
        BadInput{"doctype", "<!DOCTYPE sampleProc><sampleProc xmlns=\"http://example.org/sample\"/>", xml::Error::Doctype},
        BadInput{"entities", "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY x \"xx\"><!ENTITY y \"&x;&x;&x;\">]><s>&y;</s>",
                 xml::Error::Doctype},
        BadInput{"external_entity", "<!DOCTYPE s [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><s>&e;</s>", xml::Error::Doctype},
        BadInput{"doctype_inside", "<s><!DOCTYPE s></s>", xml::Error::Doctype}),
    [](const auto &info) { return std::string(info.param.name); });

// binds says whether GetsampleProc should succeed; kind is checked only when it throws.
struct RootCase {
    const char *name;
    const char *text;
    bool binds;
    xml::Error::Kind kind;
};

class RootBinding : public ::testing::TestWithParam<RootCase> {};

TEST_P(RootBinding, ChecksNameNamespaceAndVersion)
{
    xml::Document doc = xml::Document::fromBytes(GetParam().text);
    // The serialized text is captured first, so the last check proves binding leaves the document
    // as parsed whether it succeeds or throws.
    const std::string before = doc.toXml();
    try {
        IXMLTSampleProc root = GetsampleProc(doc);
        EXPECT_TRUE(GetParam().binds);
        EXPECT_TRUE(root.exists());
    } catch (const xml::Error &e) {
        EXPECT_FALSE(GetParam().binds) << e.what();
        EXPECT_EQ(e.kind(), GetParam().kind);
        if (e.kind() == xml::Error::InterfaceCast) {
            EXPECT_EQ(e.message(), "Interface not supported");
        }
    }
    EXPECT_EQ(doc.toXml(), before) << "binding must leave the document as parsed";
}

// The namespace URI matches regardless of case, a declared prefix binds, and a missing versao
// binds; another root name, no namespace, another namespace or an undeclared prefix give
// InterfaceCast, and versao 2.00 gives Version while 1.00 and 1.10 bind.
INSTANTIATE_TEST_SUITE_P(
    Engine, RootBinding,
    ::testing::Values(RootCase{"plain", "<sampleProc xmlns=\"http://example.org/sample\" versao=\"1.00\"/>", true, {}},
                      RootCase{"no_version", "<sampleProc xmlns=\"http://example.org/sample\"/>", true, {}},
                      RootCase{"namespace_case", "<sampleProc xmlns=\"HTTP://EXAMPLE.ORG/Sample\"/>", true, {}},
                      RootCase{"prefixed", "<s:sampleProc xmlns:s=\"http://example.org/sample\" versao=\"1.10\"/>", true, {}},
                      RootCase{"other_name", "<doc xmlns=\"http://example.org/sample\"/>", false, xml::Error::InterfaceCast},
                      RootCase{"no_namespace", "<sampleProc versao=\"1.00\"/>", false, xml::Error::InterfaceCast},
                      RootCase{"other_namespace", "<sampleProc xmlns=\"http://example.org/other\"/>", false,
                               xml::Error::InterfaceCast},
                      RootCase{"unbound_prefix", "<s:sampleProc/>", false, xml::Error::InterfaceCast},
                      RootCase{"other_version", "<sampleProc xmlns=\"http://example.org/sample\" versao=\"2.00\"/>", false,
                               xml::Error::Version}),
    [](const auto &info) { return std::string(info.param.name); });

// On a document without a root, GetsampleProc creates one named sampleProc in kNamespace; members
// of the new root then read as empty strings and empty lists.
TEST(Engine, NewDocumentGetsTheRootAndReadsEmpty)
{
    xml::Document doc;
    EXPECT_FALSE(doc.hasRoot());
    IXMLTSampleProc root = GetsampleProc(doc);
    EXPECT_TRUE(doc.hasRoot());
    EXPECT_EQ(root.name(), "sampleProc");
    EXPECT_EQ(root.namespaceURI(), kNamespace);
    EXPECT_EQ(root.Get_versao(), "");
    EXPECT_EQ(root.Get_doc().Get_numero(), "");
    EXPECT_EQ(root.Get_doc().Get_item().GetCount(), 0);
}

TEST(Engine, ReadsTextAttributesGroupsAndLists)
{
    Bound b = bind(kDoc);
    IXMLDoc d = b.root.Get_doc();
    EXPECT_EQ(b.root.Get_versao(), "1.10");
    EXPECT_EQ(d.Get_Id(), "D1");
    EXPECT_EQ(d.Get_numero(), "  42 ") << "values are returned unchanged";
    // CPF is present and CNPJ absent, so CNPJ reads as the empty string.
    EXPECT_EQ(d.Get_emit().Get_CNPJ(), "");
    EXPECT_EQ(d.Get_emit().Get_CPF(), "12345678909");
    ASSERT_EQ(d.Get_item().GetCount(), 3);
    EXPECT_EQ(d.Get_item().Get_Item(0).Get_n(), "1");
    EXPECT_EQ(d.Get_item().Get_Item(2).Get_valor(), "30 & more");
    EXPECT_EQ(d.Get_item().Get_Item(0).Get_IPI().Get_vIPI(), "1.00");
    // Get_IPI under item and under devol give different types, so each exposes only its own
    // members.
    EXPECT_EQ(d.Get_devol().Get_IPI().Get_vIPIDevol(), "5.00") << "one name, another type under another parent";
    EXPECT_EQ(d.Get_cobr().Get_dup().Get_nDup(), "001") << "a group is the first element of its name";
    // The second dup is reached only by walking siblings, since Get_dup returns the first.
    EXPECT_EQ(d.Get_cobr().Get_dup().nextSibling().child("nDup").text(), "002");

    xml::TextList codes = d.Get_item().Get_Item(0).Get_codigo();
    ASSERT_EQ(codes.GetCount(), 2);
    EXPECT_EQ(codes.Get_Item(1), "B");

    std::vector<std::string> values;
    // Range-for walks the items in document order.
    for (IXMLItem it : d.Get_item())
        values.push_back(it.Get_valor().str());
    EXPECT_EQ(values, (std::vector<std::string>{"10.00", "20.00", "30 & more"}));
    EXPECT_TRUE(d.Get_item().Get_Item(1) == d.Get_item().Get_Item(1)) << "the same element gives equal handles";
}

// Every read below targets a missing element or attribute; comparing the serialized text before
// and after shows that reads never create nodes.
TEST(Engine, ReadingAbsentElementsNeverChangesTheDocument)
{
    Bound b = bind(kDoc);
    const std::string before = b.doc.toXml();
    IXMLDoc d = b.root.Get_doc();
    EXPECT_EQ(d.Get_dest().Get_CNPJ(), "");
    EXPECT_FALSE(d.Get_dest().exists());
    EXPECT_EQ(d.Get_item().Get_Item(1).Get_IPI().Get_vIPI(), "");
    EXPECT_EQ(d.Get_item().Get_Item(1).Get_codigo().GetCount(), 0);
    EXPECT_EQ(d.Get_item().Get_Item(1).Get_n(), "2");
    EXPECT_EQ(b.root.Get_Signature().Get_Id(), "");
    EXPECT_EQ(d.Get_dest().Get_CNPJ().toQString(), QString());
    EXPECT_EQ(b.doc.toXml(), before);
}

TEST(Engine, NamespacesDecideMembership)
{
    // a child in another namespace is not a member; the signature is accepted in its own namespace, and
    // its children are read in the namespace of the signature element
    Bound b = bind(R"(<p:sampleProc xmlns:p="http://example.org/sample"><p:doc><numero xmlns="urn:x">1</numero>
        <p:numero>2</p:numero></p:doc><ds:Signature xmlns:ds="http://www.w3.org/2000/09/xmldsig#" Id="S">
        <ds:SignatureValue>V</ds:SignatureValue></ds:Signature></p:sampleProc>)");
    // The numero in urn:x is not a member, so the read skips it and returns the p:numero value 2.
    EXPECT_EQ(b.root.Get_doc().Get_numero(), "2");
    EXPECT_EQ(b.root.Get_Signature().Get_Id(), "S");
    EXPECT_EQ(b.root.Get_Signature().Get_SignatureValue().text(), "V");

    Bound plain = bind(R"(<sampleProc xmlns="http://example.org/sample"><doc><numero xmlns="urn:x">1</numero>
        <numero>2</numero></doc></sampleProc>)");
    EXPECT_EQ(plain.root.Get_doc().Get_numero(), "2") << "without prefixes too";

    // an undeclared prefix puts an element in no namespace, with or without declared prefixes elsewhere
    for (const char *decl : {"", " xmlns:d=\"urn:d\""}) {
        // q is declared in neither variant, so q:numero falls outside the sample namespace and the
        // plain numero holding 2 is read.
        Bound undeclared = bind((std::string("<sampleProc xmlns=\"http://example.org/sample\"") + decl +
                                 "><doc><q:numero>1</q:numero><numero>2</numero></doc></sampleProc>")
                                    .c_str());
        EXPECT_EQ(undeclared.root.Get_doc().Get_numero(), "2") << decl;
    }

    Bound same = bind(R"(<sampleProc xmlns="http://example.org/sample"><Signature Id="T"/></sampleProc>)");
    EXPECT_EQ(same.root.Get_Signature().Get_Id(), "T") << "the signature in the parent's namespace too";
}

TEST(Engine, TextMemberHoldingMoreThanOneNodeFails)
{
    // Both forms hold two nodes under valor, a child element or text followed by CDATA, so the
    // text read throws NotSingleText naming the element.
    for (const char *valor : {"<valor><x/></valor>", "<valor>1<![CDATA[2]]></valor>"}) {
        Bound b = bind(
            (std::string(R"(<sampleProc xmlns="http://example.org/sample"><doc><item>)") + valor + "</item></doc></sampleProc>")
                .c_str());
        try {
            (void)b.root.Get_doc().Get_item().Get_Item(0).Get_valor();
            FAIL() << valor;
        } catch (const xml::Error &e) {
            EXPECT_EQ(e.kind(), xml::Error::NotSingleText);
            EXPECT_EQ(e.message(), "Element \"valor\" does not contain a single text node");
        }
    }
}

TEST(Engine, ListIndexOutOfBounds)
{
    Bound b = bind(kDoc);
    // With three items the valid indexes are 0 to 2; -1 and 3 lie just outside and the message
    // carries the index.
    for (int index : {-1, 3}) {
        try {
            b.root.Get_doc().Get_item().Get_Item(index);
            FAIL() << index;
        } catch (const xml::Error &e) {
            EXPECT_EQ(e.kind(), xml::Error::IndexOutOfBounds);
            EXPECT_EQ(e.message(), QStringLiteral("List index out of bounds (%1)").arg(index));
        }
    }
}

TEST(Engine, NodesThatAreLists)
{
    Bound b = bind(kDoc);
    // Transforms acts as a list of Transform, and each Transform as a list of XPath; the first
    // Transform has only an attribute, so its count is 0.
    IXMLTransformsType t = b.root.Get_Signature().Get_Transforms();
    ASSERT_EQ(t.GetCount(), 2);
    EXPECT_EQ(t.Get_Transform(0).Get_Algorithm(), "a1");
    EXPECT_EQ(t.Get_Transform(0).GetCount(), 0);
    EXPECT_EQ(t.Get_Transform(1).GetCount(), 2);
    EXPECT_EQ(t.Get_Transform(1).Get_XPath(1), "x2");
    // The line break inside SignatureValue is returned as it was parsed.
    EXPECT_EQ(b.root.Get_Signature().Get_SignatureValue().text(), "AAAA\nBBBB");
}

TEST(Engine, WritesCreateWhatTheyNeedInTheParentsNamespace)
{
    Bound b = bind(R"(<p:sampleProc xmlns:p="http://example.org/sample"><p:doc><p:item/></p:doc></p:sampleProc>)");
    IXMLDoc d = b.root.Get_doc();
    // Reading dup on a document without cobr yields a handle that does not exist yet; setting nDup
    // creates cobr, dup and nDup.
    IXMLDup dup = d.Get_cobr().Get_dup();
    EXPECT_FALSE(dup.exists());
    dup.Set_nDup("7");
    EXPECT_TRUE(dup.exists());
    EXPECT_EQ(d.Get_cobr().Get_dup().Get_nDup(), "7");
    d.Set_Id("X");
    d.Get_item().Get_Item(0).Set_valor("1.5");
    d.Get_item().Add().Set_valor("2.5");
    d.Get_item().Insert(0).Set_n("0");
    d.Get_item().Get_Item(1).Get_codigo().Add("C1");
    // New elements take the parent's p: prefix; Insert(0) puts the new item before the existing
    // one, while Add appends at the end of doc, after the cobr created earlier; the declaration is
    // written without encoding.
    EXPECT_EQ(b.doc.toXml(),
              "<?xml version=\"1.0\"?><p:sampleProc xmlns:p=\"http://example.org/sample\"><p:doc Id=\"X\">"
              "<p:item n=\"0\"/><p:item><p:valor>1.5</p:valor><p:codigo>C1</p:codigo></p:item>"
              "<p:cobr><p:dup><p:nDup>7</p:nDup></p:dup></p:cobr><p:item><p:valor>2.5</p:valor></p:item></p:doc></p:sampleProc>");
    // Lists recount from the document: 3 after insert and add, 2 after deleting the inserted item,
    // 0 after Clear.
    EXPECT_EQ(d.Get_item().GetCount(), 3) << "lists see the writes";
    d.Get_item().Delete(0);
    EXPECT_EQ(d.Get_item().GetCount(), 2);
    d.Get_item().Clear();
    EXPECT_EQ(d.Get_item().GetCount(), 0);
}

TEST(Engine, TextMemberWithAFallbackElement)
{
    Bound old = bind(R"(<sampleProc xmlns="http://example.org/sample"><doc><dEmi>2010-05-01</dEmi></doc></sampleProc>)");
    // With no dhEmi element, the member falls back to dEmi, and the walk reports dEmi as the bound
    // leaf.
    EXPECT_EQ(old.root.Get_doc().Get_dhEmi(), "2010-05-01");
    std::vector<std::string> bound;
    xml::walkLeaves(old.root, layout().rootType, [&](const xml::Leaf &l) {
        if (l.bound) bound.push_back(std::string(l.path));
    });
    EXPECT_EQ(bound, std::vector<std::string>{"sampleProc/doc/dEmi"});
    // Setting creates a dhEmi element, which is read first from then on; dEmi keeps its old text.
    old.root.Get_doc().Set_dhEmi("2010-05-01T10:00:00");
    EXPECT_EQ(old.root.Get_doc().Get_dhEmi(), "2010-05-01T10:00:00") << "the member's own element wins";
    EXPECT_EQ(old.root.Get_doc().child("dEmi").text(), "2010-05-01");
}

TEST(Engine, DecodedTextIgnoresTheDeclaredEncoding)
{
    // fromText takes already decoded text, so the ISO-8859-1 declaration does not alter the
    // accented characters.
    xml::Document doc = xml::Document::fromText(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><sampleProc xmlns=\"http://example.org/sample\">"
                       "<doc><numero>São João</numero></doc></sampleProc>"));
    EXPECT_EQ(GetsampleProc(doc).Get_doc().Get_numero().toQString(), QStringLiteral("São João"));
}

TEST(Engine, WalkOverElementsOutsideEveryNamespace)
{
    // xmlns="" takes doc out of every namespace, so nothing binds below the root; the walk still
    // visits numero, reporting it unbound, with its undeclared prefix dropped from the path.
    Bound b = bind(R"(<sampleProc xmlns="http://example.org/sample"><doc xmlns=""><q:numero>1</q:numero></doc></sampleProc>)");
    std::vector<std::string> lines;
    xml::walkLeaves(b.root, layout().rootType, [&](const xml::Leaf &l) {
        lines.push_back(std::string(l.path) + (l.bound ? "=" : "?=") + std::string(l.value));
    });
    EXPECT_EQ(lines, std::vector<std::string>{"sampleProc/doc/numero?=1"});
}

TEST(Engine, WalkMarksWhatTheTablesRead)
{
    Bound b = bind(kDoc);
    std::vector<std::string> lines;
    xml::walkLeaves(b.root, layout().rootType, [&](const xml::Leaf &l) {
        // Each leaf becomes path, then "=" if the tables read it or "?=" if not, then its value
        // with escapes applied, so SignatureValue's line break shows as \n.
        lines.push_back(std::string(l.path) + (l.bound ? "=" : "?=") + xml::escapeLeafValue(l.value));
    });
    // Leaves come in document order, with indexes counted per name, so extra falls between item[0]
    // and item[1]; the second dup is unbound because a group reads only the first; Transform[0]
    // has no children and is listed itself with an empty value.
    const std::vector<std::string> expected = {
        "sampleProc/@versao=1.10",
        "sampleProc/doc/@Id=D1",
        "sampleProc/doc/numero=  42 ",
        "sampleProc/doc/emit/CPF=12345678909",
        "sampleProc/doc/item[0]/@n=1",
        "sampleProc/doc/item[0]/valor=10.00",
        "sampleProc/doc/item[0]/codigo[0]=A",
        "sampleProc/doc/item[0]/codigo[1]=B",
        "sampleProc/doc/item[0]/IPI/CST=50",
        "sampleProc/doc/item[0]/IPI/vIPI=1.00",
        "sampleProc/doc/extra?=not in the table",
        "sampleProc/doc/item[1]/@n=2",
        "sampleProc/doc/item[1]/valor=20.00",
        "sampleProc/doc/item[2]/@n=3",
        "sampleProc/doc/item[2]/valor=30 & more",
        "sampleProc/doc/cobr/dup[0]/nDup=001",
        "sampleProc/doc/cobr/dup[1]/nDup?=002",
        "sampleProc/doc/devol/pDevol=100",
        "sampleProc/doc/devol/IPI/vIPIDevol=5.00",
        "sampleProc/Signature/Transforms/Transform[0]/@Algorithm=a1",
        "sampleProc/Signature/Transforms/Transform[0]?=",
        "sampleProc/Signature/Transforms/Transform[1]/@Algorithm=a2",
        "sampleProc/Signature/Transforms/Transform[1]/XPath[0]=x1",
        "sampleProc/Signature/Transforms/Transform[1]/XPath[1]=x2",
        "sampleProc/Signature/SignatureValue?=AAAA\\nBBBB",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
