// What GetnfeProc does with input that is not a processed NF-e 4.00: a clear error and nothing else. And the
// inputs it reads although they look unusual: encodings, prefixes, a 990-item document.
#include "Nfe400Support.h"

using namespace nfe400;
using namespace nfe400test;

namespace {

// One refused input: a name that becomes the test name, the bytes, and the error kind expected
// from parsing or binding.
struct Refusal {
    const char *name;
    std::string text;
    xml::Error::Kind kind;
};

// Returns the kind of the first xml::Error, whether parsing (fromBytes) or binding (GetnfeProc)
// throws it, and each such error must carry a non-empty message. If nothing throws, it records a
// failure and returns Io, which no case expects, so the comparison fails as well.
xml::Error::Kind refusalOf(const std::string &text)
{
    try {
        xml::Document doc = xml::Document::fromBytes(text);
        GetnfeProc(doc);
    } catch (const xml::Error &e) {
        EXPECT_FALSE(e.message().isEmpty());
        return e.kind();
    }
    ADD_FAILURE() << "accepted";
    return xml::Error::Io;
}

class Nfe400Refusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(Nfe400Refusal, GivesAClearError)
{
    EXPECT_EQ(refusalOf(GetParam().text), GetParam().kind);
}

const char *kNs = "http://www.portalfiscal.inf.br/nfe";

// Empty and malformed bytes fail while parsing. An internal DOCTYPE with entities is refused as
// Doctype although it is well-formed. A wrong root, no namespace or another namespace fail the
// interface cast. The right root with versao 3.10 or 2.00 fails on the version.
INSTANTIATE_TEST_SUITE_P(
    Nfe400, Nfe400Refusal,
    ::testing::Values(
        Refusal{"empty_file", "", xml::Error::Empty},
        Refusal{"malformed", std::string("<nfeProc xmlns=\"") + kNs + "\"><NFe></nfeProc>", xml::Error::Malformed},
        Refusal{"truncated", std::string("<nfeProc xmlns=\"") + kNs + "\" versao=\"4.00\"><NFe><infNFe>", xml::Error::Malformed},
        Refusal{"doctype_entities",
                std::string("<!DOCTYPE nfeProc [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]><nfeProc xmlns=\"") +
                    kNs + "\" versao=\"4.00\"><NFe><infNFe><ide><natOp>&b;</natOp></ide></infNFe></NFe></nfeProc>",
                xml::Error::Doctype},
        Refusal{"unprocessed_nfe", std::string("<NFe xmlns=\"") + kNs + "\"><infNFe versao=\"4.00\"/></NFe>",
                xml::Error::InterfaceCast},
        Refusal{"cte", "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"/>", xml::Error::InterfaceCast},
        Refusal{"no_namespace", "<nfeProc versao=\"4.00\"><NFe/></nfeProc>", xml::Error::InterfaceCast},
        Refusal{"other_namespace", "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"/>",
                xml::Error::InterfaceCast},
        Refusal{"layout_310", std::string("<nfeProc xmlns=\"") + kNs + "\" versao=\"3.10\"><NFe/></nfeProc>",
                xml::Error::Version},
        Refusal{"layout_200", std::string("<nfeProc xmlns=\"") + kNs + "\" versao=\"2.00\"><NFe/></nfeProc>",
                xml::Error::Version}),
    [](const auto &info) { return std::string(info.param.name); });

// Pins the exact messages of the two root refusals, the failed cast and the wrong layout version.
TEST(Nfe400Input, ErrorTextsOfTheRoot)
{
    xml::Document doc = xml::Document::fromBytes(std::string("<NFe xmlns=\"") + kNs + "\"/>");
    try {
        GetnfeProc(doc);
        FAIL();
    } catch (const xml::Error &e) {
        EXPECT_EQ(e.message(), "Interface not supported");
    }
    xml::Document old = xml::Document::fromBytes(std::string("<nfeProc xmlns=\"") + kNs + "\" versao=\"3.10\"/>");
    try {
        GetnfeProc(old);
        FAIL();
    } catch (const xml::Error &e) {
        EXPECT_EQ(e.message(), "Layout version \"3.10\" of <nfeProc> is not read by this binding (reads 4.00)");
    }
}

// One input that must be read: a name used as the test name, the bytes, and the expected
// emit/xNome.
struct Accepted {
    const char *name;
    std::string bytes;
    const char *xNome; // expected text of emit/xNome, UTF-8
};

class Nfe400Accepted : public ::testing::TestWithParam<Accepted> {};

TEST_P(Nfe400Accepted, ReadsTheText)
{
    xml::Document doc = xml::Document::fromBytes(GetParam().bytes);
    EXPECT_EQ(GetnfeProc(doc).Get_NFe().Get_infNFe().Get_emit().Get_xNome(), GetParam().xNome);
}

// Places the prolog before the root and pastes the name unescaped. It can therefore carry
// entities, CDATA or Latin-1 bytes.
std::string withName(const std::string &prolog, const std::string &name)
{
    return prolog + "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe><emit><xNome>" + name +
           "</xNome></emit></infNFe></NFe></nfeProc>";
}

// A little-endian byte-order mark, then each character followed by a zero byte, which is UTF-16LE
// for ASCII characters: 'L' becomes 4C 00.
std::string utf16le(const std::string &ascii)
{
    std::string s = "\xFF\xFE";
    for (char c : ascii)
        s += c, s += '\0';
    return s;
}

// latin1 holds raw bytes E9 and E3, which the declared encoding turns into é and ã. pretty_blanks
// shows that the whitespace before the root is accepted and that the blanks around the name are
// kept, not trimmed.
INSTANTIATE_TEST_SUITE_P(
    Nfe400, Nfe400Accepted,
    ::testing::Values(
        Accepted{"utf8_bom", withName("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Comércio São João"),
                 "Comércio São João"},
        Accepted{"latin1", withName("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "Com\xE9rcio S\xE3o Jo\xE3o"),
                 "Comércio São João"},
        Accepted{"utf16", utf16le(withName("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", "Loja")), "Loja"},
        Accepted{"entities", withName("", "A &amp; B &lt;C&gt; &#231;&#xE3;"), "A & B <C> çã"},
        Accepted{"cdata", withName("", "<![CDATA[A & B]]>"), "A & B"},
        Accepted{"prefixed",
                 "<n:nfeProc xmlns:n=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><n:NFe><n:infNFe><n:emit>"
                 "<n:xNome>Prefixo</n:xNome></n:emit></n:infNFe></n:NFe></n:nfeProc>",
                 "Prefixo"},
        Accepted{"pretty_blanks", withName("\n\n  ", "  Nome com brancos  "), "  Nome com brancos  "}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Nfe400Input, NineHundredNinetyItemsBindInPlace)
{
    std::string text = "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe versao=\"4.00\">";
    // nItem runs from 1 to 990, so the zero-based Get_Item(989) is the last item, with nItem "990"
    // and cProd "P990".
    for (int i = 1; i <= 990; ++i)
        text += "<det nItem=\"" + std::to_string(i) + "\"><prod><cProd>P" + std::to_string(i) +
                "</cProd></prod><imposto><ICMS><ICMS00><CST>00</CST></ICMS00></ICMS></imposto></det>";
    text += "</infNFe></NFe></nfeProc>";
    xml::Document doc = xml::Document::fromBytes(text);
    IXMLDetList dets = GetnfeProc(doc).Get_NFe().Get_infNFe().Get_det();
    ASSERT_EQ(dets.GetCount(), 990);
    EXPECT_EQ(dets.Get_Item(989).Get_nItem(), "990");
    EXPECT_EQ(dets.Get_Item(989).Get_prod().Get_cProd(), "P990");
    // values are views into the document's own tree, not copies
    const xml::Text a = dets.Get_Item(500).Get_prod().Get_cProd();
    const xml::Text b = dets.Get_Item(500).Get_prod().Get_cProd();
    // Two reads of the same leaf give the same data pointer, and so does the element's own text,
    // so the getter returns no copy.
    EXPECT_EQ(a.data(), b.data());
    EXPECT_EQ(a.data(), dets.Get_Item(500).Get_prod().child("cProd").element().text().get());
    int n = 0;
    // Range-for over the list visits every item; each holds CST 00, so the count must reach 990.
    for (IXMLDet det : dets)
        n += det.Get_imposto().Get_ICMS().Get_ICMS00().Get_CST() == "00";
    EXPECT_EQ(n, 990);
}

} // namespace
