// What the entry functions of both layouts do with input that is not a processed NF-e: a clear error, the
// document left as it was, nothing else. And the unusual roots they read: a prefix, the namespace in other
// letter case, any versao, a new document.
#include "Nfe200310Support.h"

using namespace nfe200310test;

namespace {

struct Entry {
    const char *name;
    std::function<xml::Node(xml::Document &)> bind;
};

const std::vector<Entry> kEntries = {
    {"nfe200", [](xml::Document &d) -> xml::Node { return nfe200::GetnfeProc(d); }},
    {"nfe310", [](xml::Document &d) -> xml::Node { return nfe310::GetnfeProc(d); }},
};

struct Refusal {
    const char *name;
    std::string text;
    xml::Error::Kind kind;
};

const std::vector<Refusal> kRefusals = {
    {"empty_file", "", xml::Error::Empty},
    {"blanks", " \r\n\t", xml::Error::Empty},
    {"not_xml", "nfeProc versao=2.00", xml::Error::Malformed},
    {"malformed", processed("2.00", "<NFe></nfeProc>"), xml::Error::Malformed},
    {"truncated", std::string("<nfeProc xmlns=\"") + kNs + "\" versao=\"3.10\"><NFe><infNFe>", xml::Error::Malformed},
    {"two_roots", processed("2.00", "") + processed("2.00", ""), xml::Error::Malformed},
    {"doctype_entities",
     std::string("<!DOCTYPE nfeProc [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>") +
         processed("2.00", "<NFe><infNFe><ide><natOp>&b;</natOp></ide></infNFe></NFe>"),
     xml::Error::Doctype},
    {"external_entity",
     std::string("<!DOCTYPE nfeProc [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>") + processed("3.10", "<NFe>&x;</NFe>"),
     xml::Error::Doctype},
    {"unprocessed_nfe", std::string("<NFe xmlns=\"") + kNs + "\"><infNFe versao=\"2.00\"/></NFe>", xml::Error::InterfaceCast},
    {"cte", "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"2.00\"/>", xml::Error::InterfaceCast},
    {"no_namespace", "<nfeProc versao=\"2.00\"><NFe/></nfeProc>", xml::Error::InterfaceCast},
    {"other_namespace", "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.10\"/>", xml::Error::InterfaceCast},
    {"root_name_case", std::string("<NFEPROC xmlns=\"") + kNs + "\" versao=\"3.10\"/>", xml::Error::InterfaceCast},
};

struct Case {
    Entry entry;
    Refusal refusal;
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const Entry &e : kEntries)
        for (const Refusal &r : kRefusals)
            all.push_back({e, r});
    return all;
}

class Nfe200310Refusal : public ::testing::TestWithParam<Case> {};

TEST_P(Nfe200310Refusal, GivesAClearErrorAndLeavesTheDocument)
{
    const Case &c = GetParam();
    std::string before;
    try {
        xml::Document doc = xml::Document::fromBytes(c.refusal.text);
        before = doc.toXml();
        try {
            c.entry.bind(doc);
        } catch (...) {
            EXPECT_EQ(doc.toXml(), before) << "a refused document stays as it was";
            throw;
        }
        ADD_FAILURE() << "accepted";
    } catch (const xml::Error &e) {
        EXPECT_EQ(e.kind(), c.refusal.kind) << e.what();
        EXPECT_FALSE(e.message().isEmpty());
        if (e.kind() == xml::Error::InterfaceCast) EXPECT_EQ(e.message(), "Interface not supported");
    }
}

INSTANTIATE_TEST_SUITE_P(Nfe200310, Nfe200310Refusal, ::testing::ValuesIn(cases()),
                         [](const auto &info) { return std::string(info.param.entry.name) + "_" + info.param.refusal.name; });

struct Accepted {
    const char *name;
    std::string text;
    const char *xNome;
};

class Nfe200310Accepted : public ::testing::TestWithParam<Accepted> {};

TEST_P(Nfe200310Accepted, BindsAndReads)
{
    for (const Entry &e : kEntries) {
        SCOPED_TRACE(e.name);
        xml::Document doc = xml::Document::fromBytes(GetParam().text);
        const xml::Node root = e.bind(doc);
        EXPECT_EQ(root.child("NFe").child("infNFe").child("emit").child("xNome").text(), GetParam().xNome);
    }
    xml::Document doc = xml::Document::fromBytes(GetParam().text);
    EXPECT_EQ(nfe310::GetnfeProc(doc).Get_NFe().Get_infNFe().Get_emit().Get_xNome(), GetParam().xNome);
    EXPECT_EQ(nfe200::GetnfeProc(doc).Get_NFe().Get_infNFe().Get_emit().Get_xNome(), GetParam().xNome);
}

std::string named(const char *version, const std::string &name)
{
    return processed(version, "<NFe><infNFe><emit><xNome>" + name + "</xNome></emit></infNFe></NFe>");
}

INSTANTIATE_TEST_SUITE_P(
    Nfe200310, Nfe200310Accepted,
    ::testing::Values(
        Accepted{"layout_200", named("2.00", "Dois"), "Dois"}, Accepted{"layout_310", named("3.10", "Tres"), "Tres"},
        Accepted{"any_versao", named("4.00", "Quatro"), "Quatro"},
        Accepted{"latin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + named("2.00", "Com\xE9rcio S\xE3o Jo\xE3o"),
                 "Comércio São João"},
        Accepted{"prefixed",
                 "<n:nfeProc xmlns:n=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><n:NFe><n:infNFe><n:emit>"
                 "<n:xNome>Prefixo</n:xNome></n:emit></n:infNFe></n:NFe></n:nfeProc>",
                 "Prefixo"},
        Accepted{"namespace_case",
                 "<nfeProc xmlns=\"HTTP://WWW.PORTALFISCAL.INF.BR/NFE\" versao=\"3.10\"><NFe><infNFe><emit><xNome>Caixa</xNome>"
                 "</emit></infNFe></NFe></nfeProc>",
                 "Caixa"},
        Accepted{"blanks_kept", named("3.10", "  Nome com brancos  "), "  Nome com brancos  "}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Nfe200310Input, ANewDocumentGetsAnEmptyRoot)
{
    xml::Document doc310;
    nfe310::IXMLTNfeProc proc = nfe310::GetnfeProc(doc310);
    EXPECT_EQ(proc.Get_versao(), "");
    EXPECT_EQ(proc.Get_NFe().Get_infNFe().Get_ide().Get_nNF(), "");
    EXPECT_EQ(proc.Get_NFe().Get_infNFe().Get_det().GetCount(), 0);
    xml::Document doc200;
    nfe200::IXMLTNfeProc proc200 = nfe200::GetnfeProc(doc200);
    proc200.Set_versao("2.00");
    proc200.Get_NFe().Get_infNFe().Get_det().Add().Set_nItem("1");
    EXPECT_EQ(doc200.toXml(), std::string("<?xml version=\"1.0\"?><nfeProc xmlns=\"") + kNs +
                                  "\" versao=\"2.00\"><NFe><infNFe><det nItem=\"1\"/></infNFe></NFe></nfeProc>");
}

TEST(Nfe200310Input, ALeafHoldingElementsFails)
{
    xml::Document doc = xml::Document::fromBytes(named("2.00", "<b>negrito</b>"));
    try {
        nfe200::GetnfeProc(doc).Get_NFe().Get_infNFe().Get_emit().Get_xNome();
        FAIL();
    } catch (const xml::Error &e) {
        EXPECT_EQ(e.message(), "Element \"xNome\" does not contain a single text node");
    }
}

} // namespace
