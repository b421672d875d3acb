// The entry functions of both CT-e bindings: which roots they bind, the clear error for everything else, the
// layouts they read, and what reading and writing do to the caller's document.
#include "CteSupport.h"

using namespace ctetest;

namespace {

const char *kNs = "http://www.portalfiscal.inf.br/cte";

struct Input {
    const char *name;
    std::string text;
    xml::Error::Kind kind; // for refusals
};

template <class Bind> xml::Error::Kind refusalOf(const std::string &text, Bind bind)
{
    try {
        xml::Document doc = xml::Document::fromBytes(text);
        bind(doc);
    } catch (const xml::Error &e) {
        EXPECT_FALSE(e.message().isEmpty());
        return e.kind();
    }
    ADD_FAILURE() << "accepted";
    return xml::Error::Io;
}

class CteRefusal : public ::testing::TestWithParam<Input> {};

TEST_P(CteRefusal, GivesAClearErrorInBothBindings)
{
    EXPECT_EQ(refusalOf(GetParam().text, cte200::GetcteProc), GetParam().kind);
    EXPECT_EQ(refusalOf(GetParam().text, cte104::GetcteProc), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cte, CteRefusal,
    ::testing::Values(
        Input{"empty_file", "", xml::Error::Empty}, Input{"blanks", " \n\t ", xml::Error::Empty},
        Input{"not_xml", "CTe 1234", xml::Error::Malformed},
        Input{"malformed", std::string("<cteProc xmlns=\"") + kNs + "\"><CTe></cteProc>", xml::Error::Malformed},
        Input{"truncated", std::string("<cteProc xmlns=\"") + kNs + "\" versao=\"2.00\"><CTe><infCte>", xml::Error::Malformed},
        Input{"doctype_entities",
              std::string("<!DOCTYPE cteProc [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]><cteProc xmlns=\"") +
                  kNs + "\" versao=\"2.00\"><CTe><infCte><ide><natOp>&b;</natOp></ide></infCte></CTe></cteProc>",
              xml::Error::Doctype},
        Input{"external_entity",
              std::string("<!DOCTYPE cteProc [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><cteProc xmlns=\"") + kNs +
                  "\"><CTe><infCte><ide><natOp>&x;</natOp></ide></infCte></CTe></cteProc>",
              xml::Error::Doctype},
        Input{"unprocessed_cte", std::string("<CTe xmlns=\"") + kNs + "\"><infCte versao=\"2.00\"/></CTe>",
              xml::Error::InterfaceCast},
        Input{"cte_os", std::string("<CTeOS xmlns=\"") + kNs + "\" versao=\"3.00\"/>", xml::Error::InterfaceCast},
        Input{"event", std::string("<procEventoCTe xmlns=\"") + kNs + "\" versao=\"3.00\"/>", xml::Error::InterfaceCast},
        Input{"nfe", "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"/>", xml::Error::InterfaceCast},
        Input{"no_namespace", "<cteProc versao=\"2.00\"><CTe/></cteProc>", xml::Error::InterfaceCast},
        Input{"other_namespace", "<cteProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"/>",
              xml::Error::InterfaceCast},
        Input{"root_name_case", std::string("<CTEPROC xmlns=\"") + kNs + "\" versao=\"2.00\"/>", xml::Error::InterfaceCast},
        Input{"unknown_layout", std::string("<cteProc xmlns=\"") + kNs + "\" versao=\"5.00\"/>", xml::Error::Version},
        Input{"older_layout", std::string("<cteProc xmlns=\"") + kNs + "\" versao=\"1.03\"/>", xml::Error::Version}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CteInput, ErrorTexts)
{
    xml::Document cte = xml::Document::fromBytes(std::string("<CTe xmlns=\"") + kNs + "\"/>");
    try {
        cte200::GetcteProc(cte);
        FAIL();
    } catch (const xml::Error &e) {
        EXPECT_EQ(e.message(), "Interface not supported");
    }
    xml::Document later = xml::Document::fromBytes(std::string("<cteProc xmlns=\"") + kNs + "\" versao=\"5.00\"/>");
    try {
        cte104::GetcteProc(later);
        FAIL();
    } catch (const xml::Error &e) {
        EXPECT_EQ(e.message(), "Layout version \"5.00\" of <cteProc> is not read by this binding (reads 1.04, 2.00, 3.00, 4.00)");
    }
}

struct Accepted {
    const char *name;
    std::string bytes;
    const char *versao;
    const char *xNome; // emit/xNome, UTF-8
};

class CteAccepted : public ::testing::TestWithParam<Accepted> {};

TEST_P(CteAccepted, BindsInBothBindings)
{
    xml::Document doc = xml::Document::fromBytes(GetParam().bytes);
    cte200::IXMLCteProc root200 = cte200::GetcteProc(doc);
    EXPECT_EQ(root200.Get_versao(), GetParam().versao);
    EXPECT_EQ(root200.Get_CTe().Get_infCte().Get_emit().Get_xNome(), GetParam().xNome);
    cte104::IXMLCteProc root104 = cte104::GetcteProc(doc);
    EXPECT_EQ(root104.Get_versao(), GetParam().versao);
    EXPECT_EQ(root104.Get_CTe().Get_infCte().Get_emit().Get_xNome(), GetParam().xNome);
}

std::string document(const std::string &prolog, const std::string &root, const std::string &name)
{
    return prolog + root + "<CTe><infCte><emit><xNome>" + name + "</xNome></emit></infCte></CTe></cteProc>";
}
std::string rootOf(const char *versao)
{
    return std::string("<cteProc xmlns=\"") + kNs + "\" versao=\"" + versao + "\">";
}

std::string utf16le(const std::string &ascii)
{
    std::string s = "\xFF\xFE";
    for (char c : ascii)
        s += c, s += '\0';
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cte, CteAccepted,
    ::testing::Values(
        Accepted{"layout_104", document("", rootOf("1.04"), "Um"), "1.04", "Um"},
        Accepted{"layout_200", document("", rootOf("2.00"), "Dois"), "2.00", "Dois"},
        Accepted{"layout_300", document("", rootOf("3.00"), "Tres"), "3.00", "Tres"},
        Accepted{"layout_400", document("", rootOf("4.00"), "Quatro"), "4.00", "Quatro"},
        Accepted{"no_versao", document("", std::string("<cteProc xmlns=\"") + kNs + "\">", "Sem"), "", "Sem"},
        Accepted{"namespace_case",
                 document("", "<cteProc xmlns=\"HTTP://www.PortalFiscal.inf.br/CTE\" versao=\"2.00\">", "Caixa"), "2.00",
                 "Caixa"},
        Accepted{
            "prefixed",
            std::string("<c:cteProc xmlns:c=\"") + kNs +
                "\" versao=\"3.00\"><c:CTe><c:infCte><c:emit><c:xNome>Prefixo</c:xNome></c:emit></c:infCte></c:CTe></c:cteProc>",
            "3.00", "Prefixo"},
        Accepted{"utf8_bom",
                 document("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>", rootOf("2.00"), "Transportes São João"),
                 "2.00", "Transportes São João"},
        Accepted{"latin1",
                 document("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", rootOf("2.00"), "Transportes S\xE3o Jo\xE3o"),
                 "2.00", "Transportes São João"},
        Accepted{"utf16", utf16le(document("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", rootOf("4.00"), "Frete")), "4.00",
                 "Frete"},
        Accepted{"entities", document("", rootOf("2.00"), "A &amp; B &lt;C&gt; &#231;&#xE3;"), "2.00", "A & B <C> çã"},
        Accepted{"cdata", document("", rootOf("2.00"), "<![CDATA[A & B <C>]]>"), "2.00", "A & B <C>"},
        Accepted{"blanks_kept", document("", rootOf("2.00"), "  Nome com brancos  "), "2.00", "  Nome com brancos  "}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CteInput, TextSplitByCdataIsNotASingleTextNode)
{
    xml::Document doc = xml::Document::fromBytes(document("", rootOf("2.00"), "A <![CDATA[B]]>"));
    try {
        cte200::GetcteProc(doc).Get_CTe().Get_infCte().Get_emit().Get_xNome();
        FAIL();
    } catch (const xml::Error &e) {
        EXPECT_EQ(e.kind(), xml::Error::NotSingleText);
        EXPECT_EQ(e.message(), "Element \"xNome\" does not contain a single text node");
    }
}

TEST(CteDocument, NewDocumentGetsAnEmptyCteProc)
{
    for (auto bind : {+[](xml::Document &d) { return xml::Node(cte200::GetcteProc(d)); },
                      +[](xml::Document &d) { return xml::Node(cte104::GetcteProc(d)); }}) {
        xml::Document doc;
        xml::Node root = bind(doc);
        EXPECT_EQ(root.name(), "cteProc");
        EXPECT_EQ(root.namespaceURI(), kNs);
        EXPECT_EQ(root.attribute("versao"), "");
        EXPECT_FALSE(root.firstChild().exists());
    }
}

TEST(CteDocument, BothBindingsViewTheSameDocumentEachWithItsOwnTypes)
{
    xml::Document doc = xml::Document::fromBytes(
        withInfCte("2.00", "<rem><CNPJ>1</CNPJ><locColeta><xNome>Coleta</xNome></locColeta></rem>"
                           "<autXML><CNPJ>A</CNPJ></autXML><autXML><CNPJ>B</CNPJ></autXML><autXML><CPF>C</CPF></autXML>"));
    const std::string before = doc.toXml();
    cte104::IXMLInfCte inf104 = cte104::GetcteProc(doc).Get_CTe().Get_infCte();
    cte200::IXMLInfCte inf200 = cte200::GetcteProc(doc).Get_CTe().Get_infCte();
    // the 2.00 infCte reaches the first of three autXML; the 1.04 one has no such member
    EXPECT_EQ(inf200.Get_autXML().Get_CNPJ(), "A");
    EXPECT_EQ(cte104::IXMLInfCte::nodeType().find("autXML"), nullptr);
    ASSERT_NE(cte200::IXMLInfCte::nodeType().find("autXML"), nullptr);
    EXPECT_EQ(inf104.child("autXML").nextSibling().child("CNPJ").text(), "B");
    // rem: the ninth member is locColeta in 2.00, the list infNF in 1.04 (empty for a 2.00 document)
    EXPECT_STREQ(cte200::IXMLRem::nodeType().memberList()[8].name, "locColeta");
    EXPECT_STREQ(cte104::IXMLRem::nodeType().memberList()[8].name, "infNF");
    EXPECT_EQ(inf200.Get_rem().Get_locColeta().Get_xNome(), "Coleta");
    EXPECT_EQ(inf104.Get_rem().Get_infNF().GetCount(), 0);
    EXPECT_EQ(inf104.Get_rem().Get_CNPJ(), "1");
    EXPECT_EQ(&cte104::IXMLRem::nodeType() == &cte200::IXMLRem::nodeType(), false);
    EXPECT_EQ(doc.toXml(), before);
}

TEST(CteDocument, ReadingAbsentMembersLeavesTheDocumentAsLoaded)
{
    xml::Document doc = xml::Document::fromBytes(
        withInfCte("2.00", "<ide><toma4><toma>4</toma></toma4></ide><imp><ICMS><ICMS60><CST>60</CST></ICMS60></ICMS></imp>"));
    const std::string before = doc.toXml();
    cte200::IXMLInfCte inf = cte200::GetcteProc(doc).Get_CTe().Get_infCte();
    EXPECT_EQ(inf.Get_ide().Get_toma03().Get_toma(), "");
    EXPECT_FALSE(inf.Get_ide().Get_toma03().exists());
    EXPECT_EQ(inf.Get_ide().Get_toma4().Get_toma(), "4");
    EXPECT_EQ(inf.Get_compl().Get_Entrega().Get_semData().Get_tpPer(), "");
    EXPECT_EQ(inf.Get_rem().Get_locColeta().Get_CNPJ(), "");
    EXPECT_EQ(inf.Get_dest().Get_CNPJ(), "");
    EXPECT_EQ(inf.Get_imp().Get_ICMS().Get_ICMS00().Get_CST(), "");
    EXPECT_EQ(inf.Get_imp().Get_ICMS().Get_ICMS60().Get_CST(), "60");
    EXPECT_EQ(inf.Get_vPrest().Get_Comp().GetCount(), 0);
    EXPECT_EQ(inf.Get_infCTeNorm().Get_docAnt().GetCount(), 0);
    EXPECT_EQ(inf.Get_Id(), "CTe35000000000000000000570010000000011000000010");
    EXPECT_EQ(inf.Get_infCteComp().Get_chave(), "");
    EXPECT_EQ(doc.toXml(), before);
}

TEST(CteDocument, WritingCreatesWhatItWritesInTheDocumentsNamespace)
{
    xml::Document doc;
    cte200::IXMLCteProc root = cte200::GetcteProc(doc);
    root.Set_versao("2.00");
    cte200::IXMLInfCte inf = root.Get_CTe().Get_infCte();
    inf.Set_Id("CTe1");
    inf.Get_ide().Get_toma4().Get_enderToma().Set_xMun("CURITIBA");
    inf.Get_infCTeNorm().Get_cobr().Get_dup().Add().Set_vDup("10.00");
    inf.Get_infCTeNorm().Get_docAnt().Add().Get_idDocAnt().Add().Get_idDocAntEle().Add().Set_chave("K");
    EXPECT_EQ(
        doc.toXml(),
        std::string("<?xml version=\"1.0\"?><cteProc xmlns=\"") + kNs +
            "\" versao=\"2.00\"><CTe><infCte Id=\"CTe1\"><ide><toma4><enderToma><xMun>CURITIBA</xMun></enderToma></toma4></ide>"
            "<infCTeNorm><cobr><dup><vDup>10.00</vDup></dup></cobr><docAnt><emiDocAnt><idDocAnt><idDocAntEle><chave>K</chave>"
            "</idDocAntEle></idDocAnt></emiDocAnt></docAnt></infCTeNorm></infCte></CTe></cteProc>");
    // a written member reads back
    xml::Document again = xml::Document::fromBytes(doc.toXml());
    EXPECT_EQ(cte104::GetcteProc(again).Get_CTe().Get_infCte().Get_ide().Get_toma4().Get_enderToma().Get_xMun(), "CURITIBA");
}

// Member order, as the interfaces declare their reads: a few rows that are easy to get wrong.
struct Order {
    const xml::NodeType &type;
    int index;
    const char *member;
};

TEST(CteTables, MembersStandInLayoutOrder)
{
    const std::vector<Order> rows = {
        {cte200::IXMLRem::nodeType(), 5, "fone"},
        {cte200::IXMLDest::nodeType(), 5, "ISUF"},
        {cte200::IXMLExped::nodeType(), 4, "fone"},
        {cte200::IXMLReceb::nodeType(), 4, "fone"},
        {cte200::IXMLTEndeEmi::nodeType(), 8, "fone"},
        {cte200::IXMLICMS00::nodeType(), 2, "pICMS"},
        {cte200::IXMLICMS20::nodeType(), 2, "vBC"},
        {cte200::IXMLICMS90::nodeType(), 2, "vBC"},
        {cte200::IXMLICMS90::nodeType(), 5, "vCred"},
        {cte200::IXMLICMS60::nodeType(), 1, "vBCSTRet"},
        {cte200::IXMLTUnidadeTransp::nodeType(), 4, "qtdRat"},
        {cte200::IXMLRefNF::nodeType(), 1, "CPF"},
        {cte104::IXMLRefNF::nodeType(), 1, "mod"},
        {cte104::IXMLInfCTeNorm::nodeType(), 1, "contQt"},
        {cte200::IXMLInfCTeNorm::nodeType(), 1, "infDoc"},
        {cte104::IXMLInfNF::nodeType(), 15, "locRet"},
        {cte200::IXMLInfNF::nodeType(), 15, "dPrev"},
        {cte200::IXMLInfCte::nodeType(), 14, "autXML"},
        {cte104::IXMLInfCte::nodeType(), 13, "infCteAnu"},
        {cte200::IXMLIde::nodeType(), 30, "toma03"},
        {cte200::IXMLIde::nodeType(), 31, "toma4"},
        {cte104::IXMLImpComp::nodeType(), 0, "ICMSComp"},
        {cte200::IXMLInfProt::nodeType(), 0, "Id"},
        {cte104::IXMLInfCteComp::nodeType(), 2, "impComp"},
    };
    for (const Order &row : rows) {
        SCOPED_TRACE(row.type.name);
        ASSERT_LT(size_t(row.index), row.type.memberCount);
        EXPECT_STREQ(row.type.memberList()[size_t(row.index)].name, row.member);
    }
    EXPECT_EQ(cte200::IXMLInfCte::nodeType().memberCount, 15u);
    EXPECT_EQ(cte104::IXMLInfCte::nodeType().memberCount, 14u);
    EXPECT_EQ(cte104::IXMLVPresComp::nodeType().memberCount, 2u);
    EXPECT_EQ(cte104::IXMLRefNF::nodeType().find("CPF"), nullptr);
    EXPECT_EQ(cte200::IXMLImp::nodeType().find("ICMS")->type, &cte200::IXMLTImp::nodeType());
    EXPECT_EQ(cte104::IXMLImpComp::nodeType().find("ICMSComp")->type, &cte104::IXMLTImp::nodeType());
}

} // namespace

namespace {

// An element that a later layout made a group, where this binding reads text: the read fails with the
// single-text-node error, and so does the walk of the dump tool; the elements below stay reachable by name.
TEST(CteDocument, LeafThatALaterLayoutMadeAGroup)
{
    xml::Document doc = xml::Document::fromBytes(withInfCte("4.00", "<ide><refCTE><chave>3519</chave></refCTE></ide>"));
    auto ide = cte200::GetcteProc(doc).Get_CTe().Get_infCte().Get_ide();
    try {
        ide.Get_refCTE();
        FAIL();
    } catch (const xml::Error &e) {
        EXPECT_EQ(e.kind(), xml::Error::NotSingleText);
        EXPECT_EQ(e.message(), "Element \"refCTE\" does not contain a single text node");
    }
    EXPECT_EQ(ide.child("refCTE").child("chave").text(), "3519");
    EXPECT_THROW(boundLeaves(cte200::GetcteProc(doc), cte200::layout().rootType), xml::Error);
}

} // namespace
