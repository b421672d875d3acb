// The tax groups of an item on synthetic documents: every alternative of the ICMS, PIS, COFINS and IPI choices
// and every other group of imposto and impostoDevol, each filled with every member of its table.
#include "Nfe400Support.h"

#include <functional>

using namespace nfe400;
using namespace nfe400test;

namespace {

// Wraps the det content in the smallest document that GetnfeProc binds in these tests: the NF-e
// namespace, versao 4.00 and one item whose prod holds only cProd. The item paths are therefore
// "det/" without an index.
std::string withItem(const std::string &det)
{
    return "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe versao=\"4.00\" Id=\"NFe1\">"
           "<det nItem=\"1\"><prod><cProd>1</cProd></prod>" +
           det + "</det></infNFe></NFe></nfeProc>";
}

// <name> holding every text member of the type, each valued "<member>-<name>".
std::string filledGroup(const std::string &name, const xml::NodeType &type)
{
    // For a type whose text members are CST and vBC, the name ICMS00 gives
    // "<ICMS00><CST>CST-ICMS00</CST><vBC>vBC-ICMS00</vBC></ICMS00>". Each value names its member
    // and group, so a getter reading the wrong element shows in the failure. Non-text members are
    // left out, so nested groups stay absent.
    std::string s = "<" + name + ">";
    for (const xml::Member &m : type.memberList())
        if (m.kind == xml::Kind::Text) s += std::string("<") + m.name + ">" + m.name + "-" + name + "</" + m.name + ">";
    return s + "</" + name + ">";
}

using ItemGetter = std::function<xml::Text(const IXMLDet &)>;

// One row of the parameterised test: where the group sits in the item, the table it is filled
// from, and one member read through the typed getters to tell it is present.
struct Group {
    const char *choice; // the choice element the group is an alternative of ("" for a group of its own)
    const char *name;
    // Taken as a function, the way each class exposes its nodeType.
    const xml::NodeType &(*type)();
    const char *key;   // the member that tells the alternative present (its situation code)
    ItemGetter keyGet; // that member through the typed getters
    // Only the returned-goods IPI row overrides this, with impostoDevol.
    const char *under = "imposto";
};

// For an ICMS alternative whose class has the element's name. For example, ICMS(ICMS00, CST) gives
// Group{"ICMS", "ICMS00", &IXMLICMS00::nodeType, "CST", d → imposto/ICMS/ICMS00/CST}.
#define ICMS(alt, code)                                                                                                          \
    Group                                                                                                                        \
    {                                                                                                                            \
        "ICMS", #alt, &IXML##alt::nodeType, #code,                                                                               \
            [](const IXMLDet &d) { return d.Get_imposto().Get_ICMS().Get_##alt().Get_##code(); }                                 \
    }
// Like ICMS, but with the choice element and the class named separately. Every row below passes
// the same name for alternative and class.
#define CHOICE(choice, alt, type, code)                                                                                          \
    Group                                                                                                                        \
    {                                                                                                                            \
#choice, #alt, &IXML##type::nodeType, #code,                                                                             \
            [](const IXMLDet &d) { return d.Get_imposto().Get_##choice().Get_##alt().Get_##code(); }                             \
    }
// A group of its own under imposto. Its empty choice skips both the wrapping element and the
// sibling checks in the test.
#define OWN(name, type, key)                                                                                                     \
    Group                                                                                                                        \
    {                                                                                                                            \
        "", #name, &IXML##type::nodeType, #key, [](const IXMLDet &d) { return d.Get_imposto().Get_##name().Get_##key(); }        \
    }

// 17 ICMS alternatives, 4 PIS, 4 COFINS, 2 IPI, 5 groups of their own under imposto and the IPI of
// impostoDevol. The last row sets under positionally after keyGet.
const std::vector<Group> kGroups = {
    ICMS(ICMS00, CST),
    ICMS(ICMS10, CST),
    ICMS(ICMS20, CST),
    ICMS(ICMS30, CST),
    ICMS(ICMS40, CST),
    ICMS(ICMS51, CST),
    ICMS(ICMS60, CST),
    ICMS(ICMS70, CST),
    ICMS(ICMS90, CST),
    ICMS(ICMSPart, CST),
    ICMS(ICMSST, CST),
    ICMS(ICMSSN101, CSOSN),
    ICMS(ICMSSN102, CSOSN),
    ICMS(ICMSSN201, CSOSN),
    ICMS(ICMSSN202, CSOSN),
    ICMS(ICMSSN500, CSOSN),
    ICMS(ICMSSN900, CSOSN),
    CHOICE(PIS, PISAliq, PISAliq, CST),
    CHOICE(PIS, PISQtde, PISQtde, CST),
    CHOICE(PIS, PISNT, PISNT, CST),
    CHOICE(PIS, PISOutr, PISOutr, CST),
    CHOICE(COFINS, COFINSAliq, COFINSAliq, CST),
    CHOICE(COFINS, COFINSQtde, COFINSQtde, CST),
    CHOICE(COFINS, COFINSNT, COFINSNT, CST),
    CHOICE(COFINS, COFINSOutr, COFINSOutr, CST),
    CHOICE(IPI, IPITrib, IPITrib, CST),
    CHOICE(IPI, IPINT, IPINT, CST),
    OWN(II, II, vII),
    OWN(ISSQN, ISSQN, vISSQN),
    OWN(PISST, PISST, vPIS),
    OWN(COFINSST, COFINSST, vCOFINS),
    OWN(ICMSUFDest, ICMSUFDest, vICMSUFDest),
    Group{"", "IPI", &IXMLIPI::nodeType, "vIPIDevol",
          [](const IXMLDet &d) { return d.Get_impostoDevol().Get_IPI().Get_vIPIDevol(); }, "impostoDevol"},
};

// Holds no state: each case builds its document from the Group alone.
class TaxGroup : public ::testing::TestWithParam<Group> {};

TEST_P(TaxGroup, ReadsEveryMemberAndOnlyItsAlternative)
{
    const Group &g = GetParam();
    const xml::NodeType &type = g.type();
    std::string inner = filledGroup(g.name, type);
    // A choice alternative is wrapped in its choice element, for example
    // <ICMS><ICMS00>…</ICMS00></ICMS>. A group of its own sits directly under imposto or
    // impostoDevol.
    if (*g.choice) inner = std::string("<") + g.choice + ">" + inner + "</" + g.choice + ">";
    xml::Document doc = xml::Document::fromBytes(withItem(std::string("<") + g.under + ">" + inner + "</" + g.under + ">"));
    // Baseline for the check that reading the absent alternatives wrote nothing.
    const std::string before = doc.toXml();
    IXMLTNfeProc root = GetnfeProc(doc);
    IXMLDet det = root.Get_NFe().Get_infNFe().Get_det().Get_Item(0);

    // The key member reads the value filledGroup gave it, for example "CST-ICMS00".
    EXPECT_EQ(g.keyGet(det), std::string(g.key) + "-" + g.name);
    for (const Group &other : kGroups) {
        // Only the alternatives of the same choice element are checked, for example IPINT when
        // IPITrib is filled. They must read empty even though their choice element exists.
        if (*g.choice && std::string_view(other.choice) == g.choice && std::string_view(other.name) != g.name) {
            EXPECT_EQ(other.keyGet(det), "") << other.name << " read as present";
        }
    }

    // every member of the table is read, in the table's order, with its own value
    std::vector<std::string> expected, read;
    // For example "nfeProc/NFe/infNFe/det/imposto/ICMS/ICMS00/", or
    // "nfeProc/NFe/infNFe/det/impostoDevol/IPI/" for the returned-goods row.
    const std::string prefix =
        std::string("nfeProc/NFe/infNFe/det/") + g.under + "/" + (*g.choice ? std::string(g.choice) + "/" : "") + g.name + "/";
    for (const xml::Member &m : type.memberList())
        if (m.kind == xml::Kind::Text) expected.push_back(prefix + m.name + "=" + m.name + "-" + g.name);
    for (const std::string &line : boundLeaves(root))
        if (line.rfind(prefix, 0) == 0) read.push_back(line);
    EXPECT_EQ(read, expected);
    EXPECT_EQ(doc.toXml(), before) << "reading the absent alternatives created nothing";
}

// The under prefix keeps case names apart, so "impostoDevol_IPI" cannot clash with an item row.
INSTANTIATE_TEST_SUITE_P(Nfe400, TaxGroup, ::testing::ValuesIn(kGroups),
                         [](const auto &info) { return std::string(info.param.under) + "_" + info.param.name; });

TEST(Nfe400Taxes, ChoiceGroupsAsTheReadersSeeThem)
{
    // Realistic values: ICMS20 with a base reduction, IPI per unit, PIS by quantity and COFINS by
    // rate. The members not filled here must read empty.
    xml::Document doc = xml::Document::fromBytes(withItem(
        "<imposto><ICMS><ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>33.33</pRedBC><vBC>66.67</vBC>"
        "<pICMS>18.00</pICMS><vICMS>12.00</vICMS><vICMSDeson>6.00</vICMSDeson><motDesICMS>9</motDesICMS></ICMS20></ICMS>"
        "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><qUnid>10.0000</qUnid><vUnid>1.5000</vUnid><vIPI>15.00</vIPI></IPITrib></IPI>"
        "<PIS><PISOutr><CST>99</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.1000</vAliqProd><vPIS>1.00</vPIS></PISOutr></PIS>"
        "<COFINS><COFINSOutr><CST>99</CST><vBC>100.00</vBC><pCOFINS>3.00</pCOFINS><vCOFINS>3.00</vCOFINS></COFINSOutr></COFINS>"
        "</imposto>"));
    IXMLImposto imp = GetnfeProc(doc).Get_NFe().Get_infNFe().Get_det().Get_Item(0).Get_imposto();
    IXMLICMS20 icms20 = imp.Get_ICMS().Get_ICMS20();
    EXPECT_EQ(icms20.Get_pRedBC(), "33.33");
    EXPECT_EQ(icms20.Get_vICMSDeson(), "6.00");
    EXPECT_EQ(icms20.Get_motDesICMS(), "9");
    // A sibling alternative of the filled ICMS20 reads empty.
    EXPECT_EQ(imp.Get_ICMS().Get_ICMS00().Get_CST(), "");
    // IPI per unit: the quantity pair is filled, the base pair is empty
    IXMLIPITrib ipi = imp.Get_IPI().Get_IPITrib();
    EXPECT_EQ(ipi.Get_qUnid(), "10.0000");
    EXPECT_EQ(ipi.Get_vUnid(), "1.5000");
    EXPECT_EQ(ipi.Get_vIPI(), "15.00");
    EXPECT_EQ(ipi.Get_vBC(), "");
    EXPECT_EQ(ipi.Get_pIPI(), "");
    EXPECT_EQ(imp.Get_IPI().Get_IPINT().Get_CST(), "");
    EXPECT_EQ(imp.Get_IPI().Get_cEnq(), "999");
    EXPECT_EQ(imp.Get_PIS().Get_PISOutr().Get_qBCProd(), "10.0000");
    EXPECT_EQ(imp.Get_PIS().Get_PISOutr().Get_vBC(), "");
    EXPECT_EQ(imp.Get_COFINS().Get_COFINSOutr().Get_pCOFINS(), "3.00");
    EXPECT_EQ(imp.Get_COFINS().Get_COFINSOutr().Get_vAliqProd(), "");
    // ISSQN is absent from this item, and its getter still returns "".
    EXPECT_EQ(imp.Get_ISSQN().Get_vISSQN(), "");

    // a service item: ISSQN and no ICMS, whose alternatives all read empty
    xml::Document service = xml::Document::fromBytes(
        withItem("<imposto><IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI><ISSQN><vBC>300.00</vBC><vAliq>5.00</vAliq>"
                 "<vISSQN>15.00</vISSQN></ISSQN></imposto>"));
    IXMLImposto svc = GetnfeProc(service).Get_NFe().Get_infNFe().Get_det().Get_Item(0).Get_imposto();
    EXPECT_EQ(svc.Get_ISSQN().Get_vISSQN(), "15.00");
    // The absent ICMS element reports exists() as false. Its getters return empty values, as the
    // loop below checks for every ICMS row.
    EXPECT_FALSE(svc.Get_ICMS().exists());
    // Binds the same document a second time to get the item for the table getters.
    const IXMLDet serviceItem = GetnfeProc(service).Get_NFe().Get_infNFe().Get_det().Get_Item(0);
    for (const Group &g : kGroups) {
        if (std::string_view(g.choice) == "ICMS") {
            EXPECT_EQ(g.keyGet(serviceItem), "") << g.name;
        }
    }
    EXPECT_EQ(svc.Get_IPI().Get_IPINT().Get_CST(), "53");
    EXPECT_EQ(svc.Get_IPI().Get_IPITrib().Get_CST(), "");
    EXPECT_EQ(svc.Get_IPI().Get_cEnq(), "999");
}

// The item's IPI and the returned-goods IPI bind to two classes. Only the impostoDevol one has
// vIPIDevol, and find returns nullptr for a member a type lacks.
TEST(Nfe400Taxes, ReturnedGoodsIpiIsAnotherClassThanTheItemsIpi)
{
    EXPECT_EQ(std::string(IXMLTIpi::nodeType().name), "TXMLTIpi");
    EXPECT_EQ(std::string(IXMLIPI::nodeType().name), "TXMLIPI");
    EXPECT_EQ(IXMLTIpi::nodeType().find("vIPIDevol"), nullptr);
    EXPECT_EQ(IXMLImpostoDevol::nodeType().find("IPI")->type, &IXMLIPI::nodeType());
    EXPECT_EQ(IXMLImposto::nodeType().find("IPI")->type, &IXMLTIpi::nodeType());
}

TEST(Nfe400Taxes, EmptyAndAbsentReadAlikeAndWritesCreateTheGroups)
{
    // <orig/>, <CST></CST> and an absent vBC all read as "".
    xml::Document doc = xml::Document::fromBytes(withItem("<imposto><ICMS><ICMS00><orig/><CST></CST></ICMS00></ICMS></imposto>"));
    IXMLImposto imp = GetnfeProc(doc).Get_NFe().Get_infNFe().Get_det().Get_Item(0).Get_imposto();
    EXPECT_EQ(imp.Get_ICMS().Get_ICMS00().Get_orig(), "");
    EXPECT_EQ(imp.Get_ICMS().Get_ICMS00().Get_CST(), "");
    EXPECT_EQ(imp.Get_ICMS().Get_ICMS00().Get_vBC(), "");
    imp.Get_COFINS().Get_COFINSAliq().Set_CST("01");
    imp.Get_ICMS().Get_ICMS00().Set_vBC("10.00");
    EXPECT_EQ(imp.Get_COFINS().Get_COFINSAliq().Get_CST(), "01");
    // The setters created the missing COFINS/COFINSAliq groups after ICMS and appended vBC after
    // the existing CST. The empty CST is serialised as <CST/>.
    EXPECT_NE(doc.toXml().find("<ICMS00><orig/><CST/><vBC>10.00</vBC></ICMS00></ICMS><COFINS><COFINSAliq><CST>01</CST>"),
              std::string::npos)
        << doc.toXml();
}

} // namespace
