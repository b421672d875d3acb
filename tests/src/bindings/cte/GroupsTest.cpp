// Every group of both CT-e layouts on synthetic documents: the ICMS situations, the service taker through
// toma03, toma3 and toma4, the transported documents of each layout, the lists and the lists that are nodes,
// complement and annulment CT-e, signature and protocol.
#include "CteSupport.h"

using namespace ctetest;

namespace {

// Reads the named file from the directory that ownFixtures() gives, joined with a slash; the tests
// below parse the returned text with fromBytes and then read it through a binding.
std::string ownFixture(const char *name)
{
    return readFile(ownFixtures() + "/" + name);
}

// ---------------------------------------------------------------------------------------------------------
// ICMS situations, read as the imports read them: the first of ICMS00, 20, 45, 60 and 90 whose CST is not
// empty, then the values of that group; ICMSOutraUF and ICMSSN read through their own members.

struct Situation {
    // Also serves as the test-name suffix through the instantiation's name generator, so each
    // value must be unique and usable in a gtest name.
    const char *name;
    const char *group; // the element inside ICMS (or ICMSComp)
    // The situation's group as raw XML; the test puts it inside ICMS in imp and inside ICMSComp in
    // the complement.
    const char *xml;
    const char *found;               // the group the import's reading finds ("" when none of the five)
    std::vector<std::string> values; // the group's members in order
};

// Checks the five groups in a fixed order and returns the first whose CST text is not empty.
// ICMSOutraUF and ICMSSN are never looked at, so those situations give "". Example: for the ICMS45
// case, ICMS00 and ICMS20 read empty CSTs and ICMS45 reads "41", so the result is "ICMS45".
template <class TImp> std::string firstWithCst(const TImp &icms)
{
    if (!icms.Get_ICMS00().Get_CST().empty()) return "ICMS00";
    if (!icms.Get_ICMS20().Get_CST().empty()) return "ICMS20";
    if (!icms.Get_ICMS45().Get_CST().empty()) return "ICMS45";
    if (!icms.Get_ICMS60().Get_CST().empty()) return "ICMS60";
    if (!icms.Get_ICMS90().Get_CST().empty()) return "ICMS90";
    return "";
}

// Returns the members of one group as strings, in the order the Situation lists them. Any name
// other than the first six falls through to the last line and reads ICMSSN. Example: the ICMS20
// case gives {"20", "33.33", "66.67", "12.00", "8.00"}.
template <class TImp> std::vector<std::string> valuesOf(const TImp &icms, const std::string &group)
{
    // Turns each xml::Text into std::string so that the braced lists below build a
    // std::vector<std::string> that can be compared with Situation::values.
    auto s = [](xml::Text t) { return t.str(); };
    if (group == "ICMS00") {
        auto g = icms.Get_ICMS00();
        return {s(g.Get_CST()), s(g.Get_vBC()), s(g.Get_pICMS()), s(g.Get_vICMS())};
    }
    if (group == "ICMS20") {
        auto g = icms.Get_ICMS20();
        return {s(g.Get_CST()), s(g.Get_pRedBC()), s(g.Get_vBC()), s(g.Get_pICMS()), s(g.Get_vICMS())};
    }
    if (group == "ICMS45") return {s(icms.Get_ICMS45().Get_CST())};
    if (group == "ICMS60") {
        auto g = icms.Get_ICMS60();
        return {s(g.Get_CST()), s(g.Get_vBCSTRet()), s(g.Get_vICMSSTRet()), s(g.Get_pICMSSTRet()), s(g.Get_vCred())};
    }
    if (group == "ICMS90") {
        auto g = icms.Get_ICMS90();
        return {s(g.Get_CST()), s(g.Get_pRedBC()), s(g.Get_vBC()), s(g.Get_pICMS()), s(g.Get_vICMS()), s(g.Get_vCred())};
    }
    if (group == "ICMSOutraUF") {
        auto g = icms.Get_ICMSOutraUF();
        return {s(g.Get_CST()), s(g.Get_pRedBCOutraUF()), s(g.Get_vBCOutraUF()), s(g.Get_pICMSOutraUF()),
                s(g.Get_vICMSOutraUF())};
    }
    // Every name not matched above ends here, and that includes "ICMSSN".
    return {s(icms.Get_ICMSSN().Get_indSN())};
}

// The parameterised fixture needs no set-up of its own; each test builds its documents from
// GetParam().
class CteIcms : public ::testing::TestWithParam<Situation> {};

// Works for both bindings and for ICMSComp as long as the type has the seven group getters.
// Besides the found group and its values, it requires that every other situation read as all empty
// strings. Reading a group that is absent must therefore give empty values, not values from the
// group that is present.
template <class TImp> void expectSituation(const TImp &icms, const Situation &c)
{
    EXPECT_EQ(firstWithCst(icms), c.found);
    EXPECT_EQ(valuesOf(icms, c.group), c.values);
    // the other situations read as empty groups
    for (const char *other : {"ICMS00", "ICMS20", "ICMS45", "ICMS60", "ICMS90", "ICMSOutraUF", "ICMSSN"})
        if (std::string(other) != c.group)
            for (const std::string &v : valuesOf(icms, other))
                EXPECT_EQ(v, "") << other;
}

// Runs one situation through three places: imp/ICMS in 2.00, imp/ICMS in 1.04, and
// infCteComp/impComp/ICMSComp in 1.04. The same group fragment has to read the same way in each.
TEST_P(CteIcms, ReadThroughEveryPlaceOfTheGroup)
{
    const Situation &c = GetParam();
    // vTotTrib sits beside ICMS so the test can check that a sibling of the situation group is
    // still read correctly.
    const std::string imp = std::string("<imp><ICMS>") + c.xml + "</ICMS><vTotTrib>9.99</vTotTrib></imp>";
    // The complement has its own vTotTrib, 1.11, which differs from imp's 9.99. This shows whether
    // impComp reads its own value or the one in imp.
    const std::string comp = std::string("<infCteComp><chave>K</chave><impComp><ICMSComp>") + c.xml +
                             "</ICMSComp><vTotTrib>1.11</vTotTrib></impComp></infCteComp>";
    {
        SCOPED_TRACE("2.00 imp/ICMS");
        xml::Document doc = xml::Document::fromBytes(withInfCte("2.00", imp));
        // The serialisation is taken before any reading and compared after it. All the getters
        // called on absent groups (for example ICMS20 when only ICMS00 exists) must leave the
        // document as it was.
        const std::string before = doc.toXml();
        auto inf = cte200::GetcteProc(doc).Get_CTe().Get_infCte();
        expectSituation(inf.Get_imp().Get_ICMS(), c);
        EXPECT_EQ(inf.Get_imp().Get_vTotTrib(), "9.99");
        EXPECT_EQ(doc.toXml(), before);
    }
    {
        SCOPED_TRACE("1.04 imp/ICMS");
        xml::Document doc = xml::Document::fromBytes(withInfCte("1.04", imp));
        expectSituation(cte104::GetcteProc(doc).Get_CTe().Get_infCte().Get_imp().Get_ICMS(), c);
    }
    {
        SCOPED_TRACE("1.04 infCteComp/impComp/ICMSComp");
        // imp and the complement are both present, so the document holds two ICMS groups and
        // ICMSComp must not be confused with imp/ICMS.
        xml::Document doc = xml::Document::fromBytes(withInfCte("1.04", imp + comp));
        auto impComp = cte104::GetcteProc(doc).Get_CTe().Get_infCte().Get_infCteComp().Get_impComp();
        expectSituation(impComp.Get_ICMSComp(), c);
        EXPECT_EQ(impComp.Get_vTotTrib(), "1.11"); // its own, not that of imp
    }
}

// The name generator uses Situation::name. In the last two cases found is "" because firstWithCst
// checks only the five numbered groups. ICMSOutraUF carries CST 90, the same code as ICMS90, but
// it sits in its own element.
INSTANTIATE_TEST_SUITE_P(
    Cte, CteIcms,
    ::testing::Values(
        Situation{"ICMS00",
                  "ICMS00",
                  "<ICMS00><CST>00</CST><vBC>100.00</vBC><pICMS>12.00</pICMS><vICMS>12.00</vICMS></ICMS00>",
                  "ICMS00",
                  {"00", "100.00", "12.00", "12.00"}},
        Situation{"ICMS20",
                  "ICMS20",
                  "<ICMS20><CST>20</CST><pRedBC>33.33</pRedBC><vBC>66.67</vBC><pICMS>12.00</pICMS><vICMS>8.00</vICMS></ICMS20>",
                  "ICMS20",
                  {"20", "33.33", "66.67", "12.00", "8.00"}},
        Situation{"ICMS45", "ICMS45", "<ICMS45><CST>41</CST></ICMS45>", "ICMS45", {"41"}},
        Situation{"ICMS60",
                  "ICMS60",
                  "<ICMS60><CST>60</CST><vBCSTRet>100.00</vBCSTRet><vICMSSTRet>12.00</vICMSSTRet><pICMSSTRet>12.00</pICMSSTRet>"
                  "<vCred>1.00</vCred></ICMS60>",
                  "ICMS60",
                  {"60", "100.00", "12.00", "12.00", "1.00"}},
        Situation{"ICMS90",
                  "ICMS90",
                  "<ICMS90><CST>90</CST><pRedBC>10.00</pRedBC><vBC>90.00</vBC><pICMS>12.00</pICMS><vICMS>10.80</vICMS>"
                  "<vCred>2.00</vCred></ICMS90>",
                  "ICMS90",
                  {"90", "10.00", "90.00", "12.00", "10.80", "2.00"}},
        Situation{"ICMSOutraUF",
                  "ICMSOutraUF",
                  "<ICMSOutraUF><CST>90</CST><pRedBCOutraUF>5.00</pRedBCOutraUF><vBCOutraUF>95.00</vBCOutraUF>"
                  "<pICMSOutraUF>7.00</pICMSOutraUF><vICMSOutraUF>6.65</vICMSOutraUF></ICMSOutraUF>",
                  "",
                  {"90", "5.00", "95.00", "7.00", "6.65"}},
        Situation{"ICMSSN", "ICMSSN", "<ICMSSN><indSN>1</indSN></ICMSSN>", "", {"1"}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------------
// The service taker. toma03 and toma4 are members of ide; toma3 (layouts 3.00 and 4.00) is read by name and
// its code written into toma03, as the imports do. The code picks rem, exped, receb or dest, "4" the toma4
// group; a document that names its payer only in toma4 is recognised by toma4's own code.

template <class Inf> std::string payerCnpj(const Inf &inf)
{
    // Follows the imports' reading. A non-empty code in toma3 is copied into toma03 through
    // Set_toma, which writes to the document. The code is then taken from toma03, or from toma4
    // when toma03 is empty. "1" to "3" pick exped, receb and dest, "4" picks toma4's own CNPJ, and
    // anything else, including "0" and "", picks rem. Example: toma3 with code 2 writes "2" into
    // toma03, which gives receb's "B2".
    auto ide = inf.Get_ide();
    // toma3 has no member in either binding, so it is found by local name through the generic node
    // access.
    const xml::Node toma3 = ide.child("toma3");
    // An empty toma3 code, as in <toma/>, is not copied, so toma03 stays empty and the reading
    // falls through to toma4 or to rem.
    if (toma3.exists() && !toma3.child("toma").text().empty()) ide.Get_toma03().Set_toma(toma3.child("toma").text().str());
    std::string code = ide.Get_toma03().Get_toma().str();
    if (code.empty()) code = ide.Get_toma4().Get_toma().str();
    if (code == "1") return inf.Get_exped().Get_CNPJ().str();
    if (code == "2") return inf.Get_receb().Get_CNPJ().str();
    if (code == "3") return inf.Get_dest().Get_CNPJ().str();
    if (code == "4") return inf.Get_ide().Get_toma4().Get_CNPJ().str();
    // The default when the code is "0", empty or unknown; the "none" case, where ide has no taker
    // at all, ends here.
    return inf.Get_rem().Get_CNPJ().str();
}

// One payer case: the layout version given to withInfCte, the taker elements placed inside ide
// after cUF, and the CNPJ the reading must give.
struct Payer {
    const char *name;
    const char *version;
    const char *takers; // children of ide
    const char *cnpj;
};

// Each party carries a different marker CNPJ, so the returned string shows which of the four
// parties was chosen.
const char *kParties = "<rem><CNPJ>R0</CNPJ></rem><exped><CNPJ>E1</CNPJ></exped><receb><CNPJ>B2</CNPJ></receb>"
                       "<dest><CNPJ>D3</CNPJ></dest>";

class CtePayer : public ::testing::TestWithParam<Payer> {};

// The same text is parsed into two documents, one for each binding. payerCnpj can write a toma03
// into the document, so separate documents keep the second reading free of the first one's write.
TEST_P(CtePayer, PicksTheParty)
{
    const Payer &c = GetParam();
    // The version string only goes into the document; both bindings read every case, the 3.00 and
    // 4.00 documents included.
    const std::string text = withInfCte(c.version, std::string("<ide><cUF>35</cUF>") + c.takers + "</ide>" + kParties);
    xml::Document doc200 = xml::Document::fromBytes(text);
    EXPECT_EQ(payerCnpj(cte200::GetcteProc(doc200).Get_CTe().Get_infCte()), c.cnpj);
    xml::Document doc104 = xml::Document::fromBytes(text);
    EXPECT_EQ(payerCnpj(cte104::GetcteProc(doc104).Get_CTe().Get_infCte()), c.cnpj);
}

// Cases labelled 1.04 read toma03 as well, and toma4_in_104 and toma4_in_400 show that toma4's own
// code "4" is enough when there is no toma03 or toma3. toma3_empty uses <toma/>, so its text is
// empty and rem is chosen.
INSTANTIATE_TEST_SUITE_P(
    Cte, CtePayer,
    ::testing::Values(Payer{"toma03_sender", "2.00", "<toma03><toma>0</toma></toma03>", "R0"},
                      Payer{"toma03_dispatcher", "2.00", "<toma03><toma>1</toma></toma03>", "E1"},
                      Payer{"toma03_receiver", "1.04", "<toma03><toma>2</toma></toma03>", "B2"},
                      Payer{"toma03_recipient", "1.04", "<toma03><toma>3</toma></toma03>", "D3"},
                      Payer{"toma03_empty", "2.00", "<toma03><toma></toma></toma03>", "R0"}, Payer{"none", "2.00", "", "R0"},
                      Payer{"toma4", "2.00", "<toma4><toma>4</toma><CNPJ>T4</CNPJ><xNome>Terceiro</xNome></toma4>", "T4"},
                      Payer{"toma4_in_104", "1.04", "<toma4><toma>4</toma><CNPJ>T4</CNPJ></toma4>", "T4"},
                      Payer{"toma3_receiver", "3.00", "<toma3><toma>2</toma></toma3>", "B2"},
                      Payer{"toma3_recipient", "4.00", "<toma3><toma>3</toma></toma3>", "D3"},
                      Payer{"toma3_empty", "3.00", "<toma3><toma/></toma3>", "R0"},
                      Payer{"toma4_in_400", "4.00", "<toma4><toma>4</toma><CNPJ>T4</CNPJ></toma4>", "T4"}),
    [](const auto &info) { return std::string(info.param.name); });

// Copies toma3's code into toma03 by hand, as payerCnpj does, and checks where the new element
// lands. toma03 must be created as the last child of ide, after dhCont, and toma3 must be left
// unchanged.
TEST(CteTaker, Toma3CodeIsWrittenIntoANewToma03BesideIt)
{
    xml::Document doc =
        xml::Document::fromBytes(withInfCte("3.00", "<ide><cUF>35</cUF><toma3><toma>2</toma></toma3><dhCont/></ide>"));
    auto ide = cte200::GetcteProc(doc).Get_CTe().Get_infCte().Get_ide();
    ide.Get_toma03().Set_toma(ide.child("toma3").child("toma").text().str());
    EXPECT_EQ(ide.Get_toma03().Get_toma(), "2");
    EXPECT_EQ(ide.child("toma3").child("toma").text(), "2");
    // This one substring check fixes the order: toma3, then dhCont, then the new toma03, then the
    // closing ide tag.
    EXPECT_NE(doc.toXml().find("<toma3><toma>2</toma></toma3><dhCont/><toma03><toma>2</toma></toma03></ide>"), std::string::npos);
}

// Reads toma4 from the full 2.00 fixture, including its nested enderToma. An absent CPF reads as
// "".
TEST(CteTaker, Toma4WithItsAddress)
{
    xml::Document doc = xml::Document::fromBytes(ownFixture("cte200-completa.xml"));
    auto toma4 = cte200::GetcteProc(doc).Get_CTe().Get_infCte().Get_ide().Get_toma4();
    EXPECT_EQ(toma4.Get_toma(), "4");
    EXPECT_EQ(toma4.Get_CNPJ(), "44555666000199");
    EXPECT_EQ(toma4.Get_CPF(), "");
    EXPECT_EQ(toma4.Get_xFant(), "TERCEIRO");
    EXPECT_EQ(toma4.Get_email(), "tomador@example.com");
    EXPECT_EQ(toma4.Get_enderToma().Get_xCpl(), "SALA 4");
    EXPECT_EQ(toma4.Get_enderToma().Get_xPais(), "BRASIL");
}

// ---------------------------------------------------------------------------------------------------------
// Transported documents: below infCTeNorm/infDoc in 2.00, with units and seals; below rem in 1.04.

TEST(CteDocuments, TransportedDocumentsOfLayout200)
{
    // In 2.00 the invoices sit under infCTeNorm/infDoc. Each invoice can hold transport units,
    // which hold their own seals and cargo units, or cargo units of its own.
    xml::Document doc = xml::Document::fromBytes(ownFixture("cte200-completa.xml"));
    auto infDoc = cte200::GetcteProc(doc).Get_CTe().Get_infCte().Get_infCTeNorm().Get_infDoc();
    auto nfs = infDoc.Get_infNF();
    // ASSERT rather than EXPECT because the Get_Item calls below need both items, and Get_Item
    // throws on an index out of range.
    ASSERT_EQ(nfs.GetCount(), 2);
    EXPECT_EQ(nfs.Get_Item(0).Get_nRoma(), "R1");
    EXPECT_EQ(nfs.Get_Item(0).Get_PIN(), "111");
    EXPECT_EQ(nfs.Get_Item(0).Get_dPrev(), "2014-01-20");
    auto transp = nfs.Get_Item(0).Get_infUnidTransp();
    ASSERT_EQ(transp.GetCount(), 1);
    EXPECT_EQ(transp.Get_Item(0).Get_idUnidTransp(), "ABC1234");
    EXPECT_EQ(transp.Get_Item(0).Get_qtdRat(), "2.00");
    ASSERT_EQ(transp.Get_Item(0).Get_lacUnidTransp().GetCount(), 2);
    EXPECT_EQ(transp.Get_Item(0).Get_lacUnidTransp().Get_Item(1).Get_nLacre(), "L-T2");
    // cargo units inside the transport unit belong to it, not to the invoice
    auto inner = transp.Get_Item(0).Get_infUnidCarga();
    ASSERT_EQ(inner.GetCount(), 1);
    EXPECT_EQ(inner.Get_Item(0).Get_idUnidCarga(), "CONT-9");
    EXPECT_EQ(inner.Get_Item(0).Get_lacUnidCarga().Get_Item(0).Get_nLacre(), "L-C9");
    EXPECT_EQ(inner.Get_Item(0).Get_qtdRat(), "1.00");
    // Invoice 0 lists no cargo unit of its own even though its transport unit holds one. A list
    // counts only the elements directly below its own parent.
    EXPECT_EQ(nfs.Get_Item(0).Get_infUnidCarga().GetCount(), 0);
    EXPECT_EQ(nfs.Get_Item(1).Get_infUnidCarga().Get_Item(0).Get_idUnidCarga(), "PAL-1");
    EXPECT_EQ(nfs.Get_Item(1).Get_infUnidTransp().GetCount(), 0);
    // The second invoice has no nRoma, and a member that is absent reads as "".
    EXPECT_EQ(nfs.Get_Item(1).Get_nRoma(), "");

    auto nfes = infDoc.Get_infNFe();
    ASSERT_EQ(nfes.GetCount(), 2);
    EXPECT_EQ(nfes.Get_Item(0).Get_chave(), "35140122333444000172550010000050031000050034");
    EXPECT_EQ(nfes.Get_Item(1).Get_infUnidTransp().Get_Item(0).Get_tpUnidTransp(), "2");
    auto outros = infDoc.Get_infOutros();
    ASSERT_EQ(outros.GetCount(), 1);
    EXPECT_EQ(outros.Get_Item(0).Get_descOutros(), "DECLARACAO");
    EXPECT_EQ(outros.Get_Item(0).Get_infUnidCarga().Get_Item(0).Get_lacUnidCarga().Get_Item(0).Get_nLacre(), "L-O3");

    // the imports walk the invoices by name through the generic node access
    std::vector<std::string> keys;
    // Walks from the first infNFe across all its siblings and keeps only infNFe elements, since
    // infDoc also holds infNF and infOutros. The two keys found match the binding's GetCount.
    for (xml::Node n = infDoc.child("infNFe"); n.exists(); n = n.nextSibling())
        if (n.localName() == "infNFe") keys.push_back(n.child("chave").text().str());
    EXPECT_EQ(keys.size(), 2u);

    // adding a cargo unit to infOutros gives a node of that binding below it
    auto added = outros.Get_Item(0).Get_infUnidCarga().Add();
    added.Set_idUnidCarga("NOVA");
    EXPECT_EQ(outros.Get_Item(0).Get_infUnidCarga().GetCount(), 2);
    EXPECT_EQ(added.parent(), xml::Node(outros.Get_Item(0)));
}

TEST(CteDocuments, TransportedDocumentsOfLayout104BelongToTheSender)
{
    // In 1.04 the transported documents are members of rem and not of an infDoc group. The fixture
    // gives 2 infNF, 2 infNFe and 1 infOutros.
    xml::Document doc = xml::Document::fromBytes(ownFixture("cte104-completa.xml"));
    auto rem = cte104::GetcteProc(doc).Get_CTe().Get_infCte().Get_rem();
    ASSERT_EQ(rem.Get_infNF().GetCount(), 2);
    EXPECT_EQ(rem.Get_infNFe().GetCount(), 2);
    EXPECT_EQ(rem.Get_infOutros().GetCount(), 1);
    EXPECT_EQ(rem.Get_infNF().Get_Item(0).Get_nDoc(), "7001");
    EXPECT_EQ(rem.Get_infNF().Get_Item(0).Get_locRet().Get_xNome(), "DEPOSITO UM");
    EXPECT_EQ(rem.Get_infNF().Get_Item(1).Get_locRet().Get_CPF(), "12345678909");
    EXPECT_EQ(rem.Get_infNFe().Get_Item(0).Get_PIN(), "703");
    EXPECT_EQ(rem.Get_infOutros().Get_Item(0).Get_vDocFisc(), "40.00");

    // an added invoice goes after the other documents, as the last child of rem
    rem.Get_infNF().Add().Set_nDoc("7009");
    EXPECT_EQ(rem.Get_infNF().GetCount(), 3);
    EXPECT_EQ(rem.Get_infNFe().GetCount(), 2);
    EXPECT_EQ(rem.Get_infNF().Get_Item(2).Get_nDoc(), "7009");
    // Walks to the last child of rem so the test can check that the appended invoice comes after
    // the infNFe and infOutros elements.
    xml::Node last = rem.firstChild();
    while (last.nextSibling().exists())
        last = last.nextSibling();
    EXPECT_EQ(last.localName(), "infNF");
    // an inserted one stands before the item at that index
    rem.Get_infNF().Insert(0).Set_nDoc("7000");
    EXPECT_EQ(rem.Get_infNF().Get_Item(0).Get_nDoc(), "7000");
    EXPECT_EQ(rem.Get_infNF().Get_Item(1).Get_nDoc(), "7001");
}

TEST(CteDocuments, ContainersOfLayout104)
{
    xml::Document doc = xml::Document::fromBytes(ownFixture("cte104-completa.xml"));
    // contQt and infCteSub are members of infCTeNorm in the 1.04 binding. Its containers carry
    // their own list of seals.
    auto norm = cte104::GetcteProc(doc).Get_CTe().Get_infCte().Get_infCTeNorm();
    ASSERT_EQ(norm.Get_contQt().GetCount(), 1);
    auto cont = norm.Get_contQt().Get_Item(0);
    EXPECT_EQ(cont.Get_nCont(), "CONT-1");
    EXPECT_EQ(cont.Get_dPrev(), "2011-08-12");
    ASSERT_EQ(cont.Get_lacContQt().GetCount(), 2);
    EXPECT_EQ(cont.Get_lacContQt().Get_Item(0).Get_nLacre(), "LC-1");
    EXPECT_EQ(norm.Get_infCteSub().Get_tomaICMS().Get_refNF().Get_mod(), "01");
    EXPECT_EQ(norm.Get_infCteSub().Get_tomaNaoICMS().Get_refCteAnu(), "35110711222333000181570010000003991000003998");
    // a 2.00 element in a 1.04 document is no member, only a plain node
    xml::Document later = xml::Document::fromBytes(
        withInfCte("1.04", "<infCTeNorm><infDoc><infNFe><chave>K</chave></infNFe></infDoc></infCTeNorm>"));
    auto norm104 = cte104::GetcteProc(later).Get_CTe().Get_infCte().Get_infCTeNorm();
    EXPECT_EQ(norm104.Get_contQt().GetCount(), 0);
    EXPECT_EQ(norm104.child("infDoc").child("infNFe").child("chave").text(), "K");
}

// ---------------------------------------------------------------------------------------------------------
// Lists, and the nodes that are lists

TEST(CteLists, ItemsCountsAndBounds)
{
    // Covers repeated groups in several places: the passage points of fluxo, the price components,
    // the quantities, insurance, dangerous goods and new vehicles. It also checks how Get_Item
    // fails.
    xml::Document doc = xml::Document::fromBytes(ownFixture("cte200-completa.xml"));
    auto inf = cte200::GetcteProc(doc).Get_CTe().Get_infCte();
    auto pass = inf.Get_compl().Get_fluxo().Get_pass();
    ASSERT_EQ(pass.GetCount(), 3);
    EXPECT_EQ(pass.Get_Item(0).Get_xPass(), "CPQ");
    EXPECT_EQ(pass.Get_Item(2).Get_xPass(), "REG");
    // Both -1 and 3 fall outside a list of 3. Each must throw xml::Error of kind IndexOutOfBounds,
    // with the bad index in the message, for example "List index out of bounds (3)".
    for (int bad : {-1, 3}) {
        try {
            pass.Get_Item(bad);
            // Reached only when Get_Item returned instead of throwing.
            FAIL() << bad;
        } catch (const xml::Error &e) {
            EXPECT_EQ(e.kind(), xml::Error::IndexOutOfBounds);
            EXPECT_EQ(e.message(), QStringLiteral("List index out of bounds (%1)").arg(bad));
        }
    }
    EXPECT_EQ(inf.Get_compl().Get_fluxo().Get_xRota(), "BR116");
    auto comps = inf.Get_vPrest().Get_Comp();
    ASSERT_EQ(comps.GetCount(), 3);
    EXPECT_EQ(comps.Get_Item(1).Get_xNome(), "PEDAGIO");
    auto norm = inf.Get_infCTeNorm();
    EXPECT_EQ(norm.Get_infCarga().Get_infQ().GetCount(), 2);
    EXPECT_EQ(norm.Get_infCarga().Get_infQ().Get_Item(1).Get_tpMed(), "CAIXAS");
    EXPECT_EQ(norm.Get_seg().GetCount(), 2);
    EXPECT_EQ(norm.Get_seg().Get_Item(0).Get_vCarga(), "85000.00");
    EXPECT_EQ(norm.Get_peri().GetCount(), 2);
    EXPECT_EQ(norm.Get_peri().Get_Item(0).Get_pontoFulgor(), "-43");
    EXPECT_EQ(norm.Get_veicNovos().GetCount(), 1);
    EXPECT_EQ(norm.Get_veicNovos().Get_Item(0).Get_chassi(), "9BWZZZ377VT004251");
    EXPECT_EQ(norm.Get_infModal().Get_versaoModal(), "2.00");
    // The modal's contents, rodo here, have no member, so they are reached by name below infModal,
    // while versaoModal is a member.
    EXPECT_EQ(norm.Get_infModal().child("rodo").child("RNTRC").text(), "12345678");
}

// docAnt is both a node and a list of emiDocAnt: GetCount counts emiDocAnt, and Get_emiDocAnt(i)
// indexes them. Each emiDocAnt holds a list of idDocAnt, and each of those holds paper entries,
// electronic entries or neither.
TEST(CteLists, PreviousDocumentsAreANodeThatIsAList)
{
    xml::Document doc = xml::Document::fromBytes(ownFixture("cte200-completa.xml"));
    auto docAnt = cte200::GetcteProc(doc).Get_CTe().Get_infCte().Get_infCTeNorm().Get_docAnt();
    ASSERT_EQ(docAnt.GetCount(), 2);
    EXPECT_EQ(docAnt.Get_emiDocAnt(0).Get_CNPJ(), "66777888000155");
    EXPECT_EQ(docAnt.Get_emiDocAnt(1).Get_CPF(), "98765432100");
    ASSERT_EQ(docAnt.Get_emiDocAnt(0).Get_idDocAnt().GetCount(), 2);
    EXPECT_EQ(docAnt.Get_emiDocAnt(1).Get_idDocAnt().GetCount(), 1);
    // Item 0 of the first issuer holds only paper entries, and item 1 holds only electronic ones.
    // In each case the other kind reads as an empty list.
    auto paper = docAnt.Get_emiDocAnt(0).Get_idDocAnt().Get_Item(0);
    EXPECT_EQ(paper.Get_idDocAntPap().Get_Item(0).Get_subser(), "A");
    EXPECT_EQ(paper.Get_idDocAntEle().GetCount(), 0);
    auto electronic = docAnt.Get_emiDocAnt(0).Get_idDocAnt().Get_Item(1);
    ASSERT_EQ(electronic.Get_idDocAntEle().GetCount(), 3);
    EXPECT_EQ(electronic.Get_idDocAntEle().Get_Item(2).Get_chave(), "33140166777888000155570010000009031000009033");
    EXPECT_EQ(electronic.Get_idDocAntPap().GetCount(), 0);

    // Insert(0) on docAnt makes a new emiDocAnt first. The former first issuer moves to index 1,
    // and the count goes from 2 to 3.
    docAnt.Insert(0).Set_xNome("NOVO PRIMEIRO");
    ASSERT_EQ(docAnt.GetCount(), 3);
    EXPECT_EQ(docAnt.Get_emiDocAnt(0).Get_xNome(), "NOVO PRIMEIRO");
    EXPECT_EQ(docAnt.Get_emiDocAnt(1).Get_CNPJ(), "66777888000155");
    // The new issuer is the first child of docAnt itself, so it stands before every other child
    // and not just before the first emiDocAnt.
    EXPECT_EQ(docAnt.firstChild(), xml::Node(docAnt.Get_emiDocAnt(0)));
}

TEST(CteLists, InstalmentWrittenThroughItsItemOnly)
{
    xml::Document doc = xml::Document::fromBytes(ownFixture("cte200-completa.xml"));
    auto cobr = cte200::GetcteProc(doc).Get_CTe().Get_infCte().Get_infCTeNorm().Get_cobr();
    EXPECT_EQ(cobr.Get_fat().Get_vOrig(), "1500.00");
    EXPECT_EQ(cobr.Get_fat().Get_vLiq(), "1450.00");
    auto dup = cobr.Get_dup();
    ASSERT_EQ(dup.GetCount(), 3);
    // Writing through one item changes only that instalment; items 0 and 2 keep the fixture's
    // values.
    dup.Get_Item(1).Set_vDup("999.99");
    EXPECT_EQ(dup.Get_Item(0).Get_vDup(), "500.00");
    EXPECT_EQ(dup.Get_Item(1).Get_vDup(), "999.99");
    EXPECT_EQ(dup.Get_Item(2).Get_vDup(), "450.00");
    // a billing without fat reads empty
    xml::Document bare =
        xml::Document::fromBytes(withInfCte("2.00", "<infCTeNorm><cobr><dup><nDup>1</nDup></dup></cobr></infCTeNorm>"));
    EXPECT_EQ(cte200::GetcteProc(bare).Get_CTe().Get_infCte().Get_infCTeNorm().Get_cobr().Get_fat().Get_vOrig(), "");
}

TEST(CteLists, TransformsAndXPathItems)
{
    xml::Document doc = xml::Document::fromBytes(ownFixture("cte200-completa.xml"));
    // Transforms is a node that is a list of Transform, and each Transform is a list of XPath text
    // items. Get_Transform and Get_XPath index those lists.
    auto transforms = cte200::GetcteProc(doc).Get_CTe().Get_Signature().Get_SignedInfo().Get_Reference().Get_Transforms();
    ASSERT_EQ(transforms.GetCount(), 2);
    EXPECT_EQ(transforms.Get_Transform(1).Get_Algorithm(), "http://www.w3.org/TR/1999/REC-xpath-19991116");
    EXPECT_EQ(transforms.Get_Transform(1).GetCount(), 2);
    EXPECT_EQ(transforms.Get_Transform(1).Get_XPath(1), "self::infCte");
    auto first = transforms.Get_Transform(0);
    // The first Transform has no XPath. Add(text) appends one, and Insert(0, text) puts a new one
    // before it, so "primeiro" moves to index 1.
    EXPECT_EQ(first.GetCount(), 0);
    first.Add("primeiro");
    ASSERT_EQ(first.GetCount(), 1);
    EXPECT_EQ(first.Get_XPath(0), "primeiro");
    first.Insert(0, "antes");
    EXPECT_EQ(first.Get_XPath(0), "antes");
    EXPECT_EQ(first.Get_XPath(1), "primeiro");
}

// ---------------------------------------------------------------------------------------------------------
// Identification, complement and parties

TEST(CteGroups, IdentificationComplementAndParties)
{
    xml::Document doc = xml::Document::fromBytes(ownFixture("cte200-completa.xml"));
    auto inf = cte200::GetcteProc(doc).Get_CTe().Get_infCte();
    // Optional members of ide in the 2.00 fixture; refCTE is the same key that infCteSub names
    // further down.
    auto ide = inf.Get_ide();
    EXPECT_EQ(ide.Get_refCTE(), "35131211222333000181570010000011111000011110");
    EXPECT_EQ(ide.Get_xDetRetira(), "RETIRA NO DEPOSITO");
    EXPECT_EQ(ide.Get_xJust(), "CONTINGENCIA POR FALHA DE COMUNICACAO");
    auto compl_ = inf.Get_compl();
    EXPECT_EQ(compl_.Get_xObs(), "Carga fragil | manusear com cuidado");
    // ObsCont is read through a single member even though the fixture repeats it.
    EXPECT_EQ(compl_.Get_ObsCont().Get_xCampo(), "PEDIDO"); // the first of two
    EXPECT_EQ(compl_.Get_ObsCont().Get_xTexto(), "PED-778");
    EXPECT_EQ(compl_.Get_ObsFisco().Get_xTexto(), "ESPECIAL");
    EXPECT_EQ(compl_.Get_Entrega().Get_comData().Get_dProg(), "2014-01-20");
    EXPECT_EQ(compl_.Get_Entrega().Get_comHora().Get_hProg(), "14:00:00");
    // semData is absent in the fixture, since comData and comHora are used instead, so its tpPer
    // reads as "".
    EXPECT_EQ(compl_.Get_Entrega().Get_semData().Get_tpPer(), "");
    EXPECT_EQ(inf.Get_emit().Get_enderEmit().Get_fone(), "1122223333");
    EXPECT_EQ(inf.Get_rem().Get_locColeta().Get_CNPJ(), "22333444000253");
    EXPECT_EQ(inf.Get_exped().Get_enderExped().Get_xLgr(), "RUA DO EXPEDIDOR");
    EXPECT_EQ(inf.Get_receb().Get_enderReceb().Get_cMun(), "4106902");
    auto dest = inf.Get_dest();
    // This recipient is identified by CPF, so its CNPJ reads as "".
    EXPECT_EQ(dest.Get_CNPJ(), "");
    EXPECT_EQ(dest.Get_CPF(), "12345678909");
    EXPECT_EQ(dest.Get_ISUF(), "123456789");
    EXPECT_EQ(dest.Get_locEnt().Get_xNome(), "CASA DO DESTINATARIO");
    EXPECT_EQ(inf.Get_autXML().Get_CNPJ(), "77888999000110");

    // Delivery groups of the 1.04 layout, noPeriodo and noInter, read from the 1.04 fixture.
    xml::Document old = xml::Document::fromBytes(ownFixture("cte104-completa.xml"));
    auto inf104 = cte104::GetcteProc(old).Get_CTe().Get_infCte();
    EXPECT_EQ(inf104.Get_compl().Get_Entrega().Get_noPeriodo().Get_dFim(), "2011-08-12");
    EXPECT_EQ(inf104.Get_compl().Get_Entrega().Get_noInter().Get_hIni(), "08:00:00");
    EXPECT_EQ(inf104.Get_dest().Get_locEnt().Get_CNPJ(), "99888777000247");
}

// ---------------------------------------------------------------------------------------------------------
// Complement and annulment CT-e

TEST(CteKinds, ComplementOfLayout200And300)
{
    // In the 2.00 layout the key of the complemented CT-e is the member chave.
    xml::Document doc = xml::Document::fromBytes(
        withInfCte("2.00", "<infCteComp><chave>35140111222333000181570010000012341000012345</chave></infCteComp>"));
    EXPECT_EQ(cte200::GetcteProc(doc).Get_CTe().Get_infCte().Get_infCteComp().Get_chave(),
              "35140111222333000181570010000012341000012345");
    // layout 3.00 names the key chCTe: no member, reached by name
    xml::Document later = xml::Document::fromBytes(withInfCte("3.00", "<infCteComp><chCTe>3515</chCTe></infCteComp>"));
    // A 3.00 document read through the 2.00 binding: chave reads as "" because the element is
    // named chCTe, and only the name lookup finds it.
    auto comp = cte200::GetcteProc(later).Get_CTe().Get_infCte().Get_infCteComp();
    EXPECT_EQ(comp.Get_chave(), "");
    EXPECT_EQ(comp.child("chCTe").text(), "3515");
}

TEST(CteKinds, ComplementOfLayout104WithItsOwnValuesAndTaxes)
{
    // A 1.04 complement whose price and taxes differ from the main ones: 300.00 against 45.00, and
    // ICMS00 in imp against ICMS20 in ICMSComp. The three compComp add up to 45.00.
    xml::Document doc = xml::Document::fromBytes(withInfCte(
        "1.04",
        "<vPrest><vTPrest>300.00</vTPrest></vPrest><imp><ICMS><ICMS00><CST>00</CST></ICMS00></ICMS></imp>"
        "<infCteComp><chave>35110811222333000181570010000004321000004329</chave><vPresComp><vTPrest>45.00</vTPrest>"
        "<compComp><xNome>FRETE</xNome><vComp>30.00</vComp></compComp><compComp><xNome>PEDAGIO</xNome><vComp>10.00</vComp></"
        "compComp>"
        "<compComp><xNome>TAXA</xNome><vComp>5.00</vComp></compComp></vPresComp>"
        "<impComp><ICMSComp><ICMS20><CST>20</CST><pRedBC>10.00</pRedBC><vBC>40.50</vBC><pICMS>12.00</pICMS><vICMS>4.86</vICMS>"
        "</ICMS20></ICMSComp><vTotTrib>6.00</vTotTrib><infAdFisco>COMPLEMENTO</infAdFisco></impComp></infCteComp>"));
    auto inf = cte104::GetcteProc(doc).Get_CTe().Get_infCte();
    auto comp = inf.Get_infCteComp();
    EXPECT_EQ(comp.Get_chave(), "35110811222333000181570010000004321000004329");
    EXPECT_EQ(comp.Get_vPresComp().Get_vTPrest(), "45.00");
    EXPECT_EQ(inf.Get_vPrest().Get_vTPrest(), "300.00");
    auto items = comp.Get_vPresComp().Get_compComp();
    ASSERT_EQ(items.GetCount(), 3);
    EXPECT_EQ(items.Get_Item(2).Get_xNome(), "TAXA");
    EXPECT_EQ(items.Get_Item(2).Get_vComp(), "5.00");
    EXPECT_EQ(comp.Get_impComp().Get_ICMSComp().Get_ICMS20().Get_vICMS(), "4.86");
    // ICMSComp holds only ICMS20, so its ICMS00 reads as "" even though imp/ICMS has ICMS00 with
    // CST "00". Each getter stays inside its own parent.
    EXPECT_EQ(comp.Get_impComp().Get_ICMSComp().Get_ICMS00().Get_CST(), "");
    EXPECT_EQ(inf.Get_imp().Get_ICMS().Get_ICMS00().Get_CST(), "00");
    EXPECT_EQ(comp.Get_impComp().Get_infAdFisco(), "COMPLEMENTO");
}

TEST(CteKinds, AnnulmentInBothLayouts)
{
    // The same annulment fragment is read through both bindings, with chCte and dEmi as members of
    // each.
    const std::string anu =
        "<infCteAnu><chCte>35110811222333000181570010000004321000004329</chCte><dEmi>2011-08-20</dEmi></infCteAnu>";
    xml::Document d200 = xml::Document::fromBytes(withInfCte("2.00", anu));
    auto a200 = cte200::GetcteProc(d200).Get_CTe().Get_infCte().Get_infCteAnu();
    EXPECT_EQ(a200.Get_chCte(), "35110811222333000181570010000004321000004329");
    EXPECT_EQ(a200.Get_dEmi(), "2011-08-20");
    xml::Document d104 = xml::Document::fromBytes(withInfCte("1.04", anu));
    EXPECT_EQ(cte104::GetcteProc(d104).Get_CTe().Get_infCte().Get_infCteAnu().Get_dEmi(), "2011-08-20");
    // An annulment document has no infCTeNorm, and the getter gives a node that does not exist.
    EXPECT_FALSE(cte104::GetcteProc(d104).Get_CTe().Get_infCte().Get_infCTeNorm().exists());
}

TEST(CteKinds, SubstituteReferences)
{
    xml::Document doc = xml::Document::fromBytes(ownFixture("cte200-completa.xml"));
    // The substitute group of the 2.00 fixture uses refNF under tomaICMS. The other references,
    // refNFe, refCte and tomaNaoICMS/refCteAnu, read as "".
    auto sub = cte200::GetcteProc(doc).Get_CTe().Get_infCte().Get_infCTeNorm().Get_infCteSub();
    EXPECT_EQ(sub.Get_chCte(), "35131211222333000181570010000011111000011110");
    auto toma = sub.Get_tomaICMS();
    EXPECT_EQ(toma.Get_refNFe(), "");
    EXPECT_EQ(toma.Get_refCte(), "");
    auto ref = toma.Get_refNF();
    EXPECT_EQ(ref.Get_CNPJ(), "44555666000199");
    EXPECT_EQ(ref.Get_CPF(), "");
    EXPECT_EQ(ref.Get_subserie(), "1");
    EXPECT_EQ(ref.Get_nro(), "888");
    EXPECT_EQ(ref.Get_valor(), "1500.00");
    EXPECT_EQ(sub.Get_tomaNaoICMS().Get_refCteAnu(), "");
}

// ---------------------------------------------------------------------------------------------------------
// Signature and protocol

TEST(CteSignature, SignatureAndProtocolThroughBothBindings)
{
    // The 1.04 fixture is parsed into two documents so that each binding reads it on its own. The
    // protocol fields must be equal through both bindings.
    const std::string text = ownFixture("cte104-completa.xml");
    xml::Document d104 = xml::Document::fromBytes(text);
    xml::Document d200 = xml::Document::fromBytes(text);
    auto p104 = cte104::GetcteProc(d104);
    auto p200 = cte200::GetcteProc(d200);
    auto sig = p104.Get_CTe().Get_Signature();
    // Signature is expected in the XML signature namespace, not the CT-e namespace.
    EXPECT_EQ(sig.namespaceURI(), xml::kSignatureNamespace);
    EXPECT_EQ(sig.Get_SignedInfo().Get_CanonicalizationMethod().Get_Algorithm(),
              "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    EXPECT_EQ(sig.Get_SignedInfo().Get_Reference().Get_DigestMethod().Get_Algorithm(), "http://www.w3.org/2000/09/xmldsig#sha1");
    // SignatureValue is compared as raw element text, just as it is written in the fixture.
    EXPECT_EQ(sig.Get_SignatureValue().text(), "WllYV1ZVVFNSUVBPTk1MSw==");
    EXPECT_EQ(sig.Get_KeyInfo().Get_X509Data().Get_X509Certificate(), "Q0VSVElGSUNBRE8gVU0=");
    auto i104 = p104.Get_protCTe().Get_infProt();
    auto i200 = p200.Get_protCTe().Get_infProt();
    // versao is read from protCTe's attribute, and that is how the fixture marks its layout.
    EXPECT_EQ(p104.Get_protCTe().Get_versao(), "1.04");
    EXPECT_EQ(i104.Get_tpAmb(), i200.Get_tpAmb());
    EXPECT_EQ(i104.Get_verAplic(), i200.Get_verAplic());
    EXPECT_EQ(i104.Get_chCTe(), i200.Get_chCTe());
    EXPECT_EQ(i104.Get_dhRecbto(), i200.Get_dhRecbto());
    EXPECT_EQ(i104.Get_nProt(), "135110000004321");
    EXPECT_EQ(i104.Get_digVal(), i200.Get_digVal());
    EXPECT_EQ(i104.Get_cStat(), "100");
    EXPECT_EQ(i104.Get_xMotivo(), i200.Get_xMotivo());
    // a signature written in the CT-e namespace is read as well
    xml::Document plain = xml::Document::fromBytes(
        cteProc("2.00", "<CTe><Signature Id=\"S\"><SignatureValue>V</SignatureValue></Signature></CTe>"));
    EXPECT_EQ(cte200::GetcteProc(plain).Get_CTe().Get_Signature().Get_Id(), "S");
}

} // namespace
