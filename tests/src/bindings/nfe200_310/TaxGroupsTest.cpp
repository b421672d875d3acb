// The item taxes of both layouts. Every group below imposto (and, in 3.10, impostoDevol) is bound on a
// synthetic item that holds it filled with every member of its table; the typed getters are checked on the
// items of our complete documents, one alternative of each choice per item.
#include "Nfe200310Support.h"

#include <functional>

using namespace nfe200310test;

namespace {

// One parameter of EveryTaxGroup: the layout the group comes from, its path below det, and its
// node type. The type's member list drives both the synthetic document and the expected lines.
// layoutName also picks the version attribute ("2.00" or "3.10") and the per-layout tallies.
struct TaxGroup {
    std::string layoutName;
    const xml::Layout *layout;
    std::string path; // below det, e.g. "imposto/ICMS/ICMS20"
    const xml::NodeType *type;
};
// GoogleTest calls this overload when it prints a parameter in a failure message, so a failing
// case shows as "nfe310 imposto/ICMS/ICMS20" rather than as raw bytes.
void PrintTo(const TaxGroup &g, std::ostream *os)
{
    *os << g.layoutName << ' ' << g.path;
}

// Returns the nested type of a named group member. It throws logic_error when the member is
// missing or has no type, as a text member does. A table that lost a group then fails while the
// parameter list is built, instead of dereferencing null.
const xml::NodeType &memberType(const xml::NodeType &t, const char *name)
{
    const xml::Member *m = t.find(name);
    if (!m || !m->type) throw std::logic_error(std::string("no group ") + name + " in " + t.name);
    return *m->type;
}

// Every group below the item's tax elements that holds text members, with its path.
void collect(std::vector<TaxGroup> &out, const TaxGroup &at)
{
    // Depth first: each Group member is walked before this group is pushed. A group is kept only
    // if it has a Text member of its own. So a pure container that holds only groups is skipped,
    // while a group mixing text and groups is kept. In 2.00, IPI holds clEnq and the others next
    // to IPITrib and IPINT, so it is kept.
    bool hasText = false;
    for (const xml::Member &m : at.type->memberList()) {
        // The path grows one segment per level, e.g. "imposto" then "imposto/ICMS" then
        // "imposto/ICMS/ICMS20".
        if (m.kind == xml::Kind::Group) collect(out, TaxGroup{at.layoutName, at.layout, at.path + "/" + m.name, m.type});
        hasText = hasText || m.kind == xml::Kind::Text;
    }
    if (hasText) out.push_back(at);
}

std::vector<TaxGroup> taxGroups()
{
    // Walks each layout from the root through NFe, infNFe and det. det.find guards impostoDevol,
    // which only the 3.10 table has; in 2.00 find gives null and nothing is collected for it.
    std::vector<TaxGroup> groups;
    for (const auto &[name, layout] : {std::pair{"nfe200", &nfe200::layout()}, {"nfe310", &nfe310::layout()}}) {
        const xml::NodeType &det = memberType(memberType(memberType(layout->rootType, "NFe"), "infNFe"), "det");
        for (const char *tax : {"imposto", "impostoDevol"})
            if (det.find(tax)) collect(groups, TaxGroup{name, layout, tax, &memberType(det, tax)});
    }
    return groups;
}

class EveryTaxGroup : public ::testing::TestWithParam<TaxGroup> {};

TEST_P(EveryTaxGroup, ReadsEveryMemberInTheOrderOfItsTable)
{
    const TaxGroup &g = GetParam();
    // The last segment of the path. For a path without a slash, such as "imposto", rfind gives
    // npos and npos + 1 wraps to 0, so the whole path is taken.
    const std::string group = g.path.substr(g.path.rfind('/') + 1);
    std::string inner;
    std::vector<std::string> expected;
    // Only lines under this group are compared. No nested group is filled below it, so no other
    // lines match the prefix.
    const std::string prefix = "nfeProc/NFe/infNFe/det/" + g.path + "/";
    for (const xml::Member &m : g.type->memberList())
        if (m.kind == xml::Kind::Text) {
            // Each value is "<member>-<group>", e.g. CST-ICMS20. A value read under the wrong
            // member or group then shows in the mismatch. The expected lines follow the table
            // order, so the walk must report them in that order too.
            inner += std::string("<") + m.name + ">" + m.name + "-" + group + "</" + m.name + ">";
            expected.push_back(prefix + m.name + "=" + m.name + "-" + group);
        }
    // the elements on the path around the filled group
    std::string open, close;
    size_t from = 0;
    // Builds the tags for every segment before the last slash, prepending to close so the tags
    // nest. For "imposto/ICMS/ICMS20": open is "<imposto><ICMS>" and close is "</ICMS></imposto>".
    // The last segment is written separately as the filled group, and a one-segment path leaves
    // both empty.
    for (size_t slash; (slash = g.path.find('/', from)) != std::string::npos; from = slash + 1) {
        open += "<" + g.path.substr(from, slash - from) + ">";
        close = "</" + g.path.substr(from, slash - from) + ">" + close;
    }
    // Any layout name other than nfe200 gets 3.10; taxGroups only produces these two names.
    const std::string version = g.layoutName == "nfe200" ? "2.00" : "3.10";
    xml::Document doc =
        xml::Document::fromBytes(processed(version, "<NFe><infNFe><det nItem=\"1\">" + open + "<" + group + ">" + inner + "</" +
                                                        group + ">" + close + "</det></infNFe></NFe>"));
    // Taken before binding, so the final check covers both binding and the walk over all leaves.
    const std::string before = doc.toXml();

    std::vector<std::string> read;
    // With boundOnly false, an element the table does not read comes out as "path?=value". It then
    // cannot equal an expected "path=value" line.
    for (const std::string &line : leavesOf(xml::bindRoot(doc, *g.layout), g.layout->rootType, false))
        if (line.rfind(prefix, 0) == 0) read.push_back(line);
    EXPECT_EQ(read, expected);
    EXPECT_EQ(doc.toXml(), before);
}

// Test names may hold only letters, digits and underscores, so the slashes of the path become
// underscores: "nfe310_imposto_ICMS_ICMS20".
INSTANTIATE_TEST_SUITE_P(Nfe200310, EveryTaxGroup, ::testing::ValuesIn(taxGroups()), [](const auto &info) {
    std::string name = info.param.layoutName + "_" + info.param.path;
    for (char &c : name)
        if (c == '/') c = '_';
    return name;
});

TEST(Nfe200310Taxes, GroupsOfEachLayout)
{
    std::vector<std::string> n200, n310;
    for (const TaxGroup &g : taxGroups())
        (g.layoutName == "nfe200" ? n200 : n310).push_back(g.path);
    // 17 ICMS, IPI with its two, II, ISSQN, four PIS and PISST, four COFINS and COFINSST; 3.10 adds vTotTrib
    // to imposto and the returned IPI of impostoDevol
    EXPECT_EQ(n200.size(), 32u);
    EXPECT_EQ(n310.size(), 35u);
}

// Member lists where the layouts differ from each other, as each layout's table gives them.
struct Members {
    // A pointer to the generated nodeType accessor, called in the loop, so classes of both layouts
    // fit in one table.
    const xml::NodeType &(*type)();
    std::vector<std::string> names;
};

TEST(Nfe200310Taxes, MembersWhereTheLayoutsDiffer)
{
    const std::vector<Members> cases = {
        {&nfe200::IXMLICMS40::nodeType, {"orig", "CST", "vICMS", "motDesICMS"}},
        {&nfe310::IXMLICMS40::nodeType, {"orig", "CST", "vICMSDeson", "motDesICMS"}},
        {&nfe200::IXMLICMS51::nodeType, {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"}},
        {&nfe310::IXMLICMS51::nodeType,
         {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMSOp", "pDif", "vICMSDif", "vICMS"}},
        {&nfe200::IXMLICMS20::nodeType, {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"}},
        {&nfe310::IXMLICMS20::nodeType, {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "vICMSDeson", "motDesICMS"}},
        {&nfe200::IXMLISSQN::nodeType, {"vBC", "vAliq", "vISSQN", "cMunFG", "cListServ", "cSitTrib"}},
        {&nfe200::IXMLIPI::nodeType, {"clEnq", "CNPJProd", "cSelo", "qSelo", "cEnq", "IPITrib", "IPINT"}},
        {&nfe310::IXMLTIpi::nodeType, {"clEnq", "CNPJProd", "cSelo", "qSelo", "cEnq", "IPITrib", "IPINT"}},
        {&nfe310::IXMLIPI::nodeType, {"vIPIDevol"}},
        {&nfe200::IXMLImposto::nodeType, {"ICMS", "IPI", "II", "ISSQN", "PIS", "PISST", "COFINS", "COFINSST"}},
        {&nfe310::IXMLImposto::nodeType, {"vTotTrib", "ICMS", "IPI", "II", "ISSQN", "PIS", "PISST", "COFINS", "COFINSST"}},
    };
    // Names are compared in memberList order, so a reordering fails as well as a missing name. The
    // streamed type name tells which case failed.
    for (const Members &c : cases) {
        std::vector<std::string> names;
        for (const xml::Member &m : c.type().memberList())
            names.push_back(m.name);
        EXPECT_EQ(names, c.names) << c.type().name;
    }
    // the two orders of base and reduction: the fourth member of ICMS70 is pRedBC, of ICMS90 vBC
    for (const xml::NodeType *t : {&nfe200::IXMLICMS70::nodeType(), &nfe310::IXMLICMS70::nodeType()})
        EXPECT_STREQ(t->memberList()[3].name, "pRedBC");
    for (const xml::NodeType *t : {&nfe200::IXMLICMS90::nodeType(), &nfe310::IXMLICMS90::nodeType()})
        EXPECT_STREQ(t->memberList()[3].name, "vBC");
}

// One checked getter: a label for the failure output, a callable on the bound root, and the
// expected text. An empty expectation means the element is absent from that item.
template <class Root> struct Read {
    const char *what;
    std::function<xml::Text(const Root &)> get;
    const char *expected;
};

// Loads a fixture from the package's own folder, binds it with the given layout's GetnfeProc, and
// runs each getter. It then compares the serialised document with the one before binding. So a
// getter on an absent alternative must return empty text without creating elements on the way.
template <class Root> void checkReads(const QString &file, Root (*bind)(xml::Document &), const std::vector<Read<Root>> &reads)
{
    xml::Document doc = xml::Document::fromFile(ownFixtures() + QLatin1Char('/') + file);
    const std::string before = doc.toXml();
    const Root root = bind(doc);
    for (const Read<Root> &r : reads)
        EXPECT_EQ(r.get(root), r.expected) << r.what;
    EXPECT_EQ(doc.toXml(), before) << "reading the absent alternatives created nothing";
}

// The imposto of item i, with i a zero-based index into the det list.
nfe310::IXMLImposto imposto310(const nfe310::IXMLTNfeProc &r, int i)
{
    return r.Get_NFe().Get_infNFe().Get_det().Get_Item(i).Get_imposto();
}
nfe200::IXMLImposto imposto200(const nfe200::IXMLTNfeProc &r, int i)
{
    return r.Get_NFe().Get_infNFe().Get_det().Get_Item(i).Get_imposto();
}

// Each item of the 3.10 fixture fills one alternative per choice. The "beside" entries read a
// sibling alternative of the same choice and expect empty text.
TEST(Nfe310Taxes, AlternativesAsTheReadersTellThem)
{
    using R = nfe310::IXMLTNfeProc;
    checkReads<R>(
        QStringLiteral("nfe310-completa.xml"), &nfe310::GetnfeProc,
        {
            {"ICMS20 code", [](const R &r) { return imposto310(r, 0).Get_ICMS().Get_ICMS20().Get_CST(); }, "20"},
            {"ICMS20 relief", [](const R &r) { return imposto310(r, 0).Get_ICMS().Get_ICMS20().Get_motDesICMS(); }, "9"},
            {"ICMS00 beside ICMS20", [](const R &r) { return imposto310(r, 0).Get_ICMS().Get_ICMS00().Get_CST(); }, ""},
            {"vTotTrib", [](const R &r) { return imposto310(r, 0).Get_vTotTrib(); }, "250.00"},
            {"IPI of imposto", [](const R &r) { return imposto310(r, 0).Get_IPI().Get_IPITrib().Get_vIPI(); }, "22.50"},
            {"IPI of impostoDevol",
             [](const R &r) {
                 // impostoDevol is reached from the item itself, because it sits beside imposto,
                 // not below it.
                 return r.Get_NFe().Get_infNFe().Get_det().Get_Item(0).Get_impostoDevol().Get_IPI().Get_vIPIDevol();
             },
             "11.25"},
            {"pDevol", [](const R &r) { return r.Get_NFe().Get_infNFe().Get_det().Get_Item(0).Get_impostoDevol().Get_pDevol(); },
             "50.00"},
            {"II", [](const R &r) { return imposto310(r, 0).Get_II().Get_vII(); }, "30.00"},
            {"SN101 code", [](const R &r) { return imposto310(r, 1).Get_ICMS().Get_ICMSSN101().Get_CSOSN(); }, "101"},
            {"SN101 credit", [](const R &r) { return imposto310(r, 1).Get_ICMS().Get_ICMSSN101().Get_vCredICMSSN(); }, "10.24"},
            {"IPINT", [](const R &r) { return imposto310(r, 1).Get_IPI().Get_IPINT().Get_CST(); }, "53"},
            {"IPITrib beside IPINT", [](const R &r) { return imposto310(r, 1).Get_IPI().Get_IPITrib().Get_CST(); }, ""},
            {"no vTotTrib", [](const R &r) { return imposto310(r, 1).Get_vTotTrib(); }, ""},
            {"no impostoDevol",
             [](const R &r) {
                 // Item 1 has no impostoDevol, so the chain of getters passes through absent
                 // groups and ends in empty text.
                 return r.Get_NFe().Get_infNFe().Get_det().Get_Item(1).Get_impostoDevol().Get_IPI().Get_vIPIDevol();
             },
             ""},
            {"PISQtde", [](const R &r) { return imposto310(r, 1).Get_PIS().Get_PISQtde().Get_vAliqProd(); }, "0.5000"},
            {"PISAliq beside PISQtde", [](const R &r) { return imposto310(r, 1).Get_PIS().Get_PISAliq().Get_CST(); }, ""},
            {"PISST by quantity", [](const R &r) { return imposto310(r, 1).Get_PISST().Get_vPIS(); }, "0.20"},
            {"COFINSST by rate", [](const R &r) { return imposto310(r, 1).Get_COFINSST().Get_pCOFINS(); }, "1.00"},
            {"ICMS60 retained", [](const R &r) { return imposto310(r, 2).Get_ICMS().Get_ICMS60().Get_vICMSSTRet(); }, "4.80"},
            {"PISNT", [](const R &r) { return imposto310(r, 2).Get_PIS().Get_PISNT().Get_CST(); }, "04"},
            {"ICMS51 deferral", [](const R &r) { return imposto310(r, 3).Get_ICMS().Get_ICMS51().Get_vICMSDif(); }, "54.00"},
            {"ICMS20 beside ICMS51", [](const R &r) { return imposto310(r, 3).Get_ICMS().Get_ICMS20().Get_CST(); }, ""},
            {"IPI by quantity", [](const R &r) { return imposto310(r, 3).Get_IPI().Get_IPITrib().Get_vUnid(); }, "15.0000"},
            {"IPI by quantity has no base", [](const R &r) { return imposto310(r, 3).Get_IPI().Get_IPITrib().Get_vBC(); }, ""},
            {"PISOutr by quantity", [](const R &r) { return imposto310(r, 3).Get_PIS().Get_PISOutr().Get_qBCProd(); }, "1.0000"},
            {"PISOutr by quantity has no rate", [](const R &r) { return imposto310(r, 3).Get_PIS().Get_PISOutr().Get_pPIS(); },
             ""},
            {"COFINSOutr by rate", [](const R &r) { return imposto310(r, 3).Get_COFINS().Get_COFINSOutr().Get_pCOFINS(); },
             "3.00"},
            {"service ISSQN", [](const R &r) { return imposto310(r, 4).Get_ISSQN().Get_vISSQN(); }, "4.25"},
            {"service ISSQN incentive", [](const R &r) { return imposto310(r, 4).Get_ISSQN().Get_indIncentivo(); }, "2"},
            {"service without ICMS", [](const R &r) { return imposto310(r, 4).Get_ICMS().Get_ICMSSN102().Get_CSOSN(); }, ""},
        });
}

// The 2.00 counterpart, on the 2.00 fixture with its own items and alternatives.
TEST(Nfe200Taxes, AlternativesAsTheReadersTellThem)
{
    using R = nfe200::IXMLTNfeProc;
    checkReads<R>(
        QStringLiteral("nfe200-completa.xml"), &nfe200::GetnfeProc,
        {
            {"ICMS40 code", [](const R &r) { return imposto200(r, 0).Get_ICMS().Get_ICMS40().Get_CST(); }, "41"},
            {"ICMS40 amount", [](const R &r) { return imposto200(r, 0).Get_ICMS().Get_ICMS40().Get_vICMS(); }, "90.00"},
            {"ICMS40 relief", [](const R &r) { return imposto200(r, 0).Get_ICMS().Get_ICMS40().Get_motDesICMS(); }, "7"},
            {"ICMS00 beside ICMS40", [](const R &r) { return imposto200(r, 0).Get_ICMS().Get_ICMS00().Get_vBC(); }, ""},
            {"IPINT", [](const R &r) { return imposto200(r, 0).Get_IPI().Get_IPINT().Get_CST(); }, "52"},
            {"IPITrib beside IPINT", [](const R &r) { return imposto200(r, 0).Get_IPI().Get_IPITrib().Get_pIPI(); }, ""},
            {"II", [](const R &r) { return imposto200(r, 0).Get_II().Get_vDespAdu(); }, "10.00"},
            {"PISNT", [](const R &r) { return imposto200(r, 0).Get_PIS().Get_PISNT().Get_CST(); }, "06"},
            {"COFINSNT", [](const R &r) { return imposto200(r, 0).Get_COFINS().Get_COFINSNT().Get_CST(); }, "06"},
            {"ICMS51", [](const R &r) { return imposto200(r, 1).Get_ICMS().Get_ICMS51().Get_vICMS(); }, "37.80"},
            {"ICMS20 beside ICMS51", [](const R &r) { return imposto200(r, 1).Get_ICMS().Get_ICMS20().Get_CST(); }, ""},
            {"IPITrib", [](const R &r) { return imposto200(r, 1).Get_IPI().Get_IPITrib().Get_vIPI(); }, "35.00"},
            {"IPI seal", [](const R &r) { return imposto200(r, 1).Get_IPI().Get_cSelo(); }, "SELO-2"},
            {"PISAliq", [](const R &r) { return imposto200(r, 1).Get_PIS().Get_PISAliq().Get_pPIS(); }, "1.65"},
            {"PISST", [](const R &r) { return imposto200(r, 1).Get_PISST().Get_vPIS(); }, "2.28"},
            {"COFINSST by quantity", [](const R &r) { return imposto200(r, 1).Get_COFINSST().Get_vAliqProd(); }, "3.0000"},
            {"no II", [](const R &r) { return imposto200(r, 1).Get_II().Get_vII(); }, ""},
            {"SN900 code", [](const R &r) { return imposto200(r, 2).Get_ICMS().Get_ICMSSN900().Get_CSOSN(); }, "900"},
            {"SN900 credit", [](const R &r) { return imposto200(r, 2).Get_ICMS().Get_ICMSSN900().Get_vCredICMSSN(); }, "2.50"},
            {"PISOutr by rate", [](const R &r) { return imposto200(r, 2).Get_PIS().Get_PISOutr().Get_vBC(); }, "200.00"},
            {"COFINSOutr by quantity", [](const R &r) { return imposto200(r, 2).Get_COFINS().Get_COFINSOutr().Get_qBCProd(); },
             "100.0000"},
            {"COFINSOutr by quantity has no base",
             [](const R &r) { return imposto200(r, 2).Get_COFINS().Get_COFINSOutr().Get_vBC(); }, ""},
            {"ICMS90 base", [](const R &r) { return imposto200(r, 3).Get_ICMS().Get_ICMS90().Get_vBC(); }, "900.00"},
            {"ICMS90 ST", [](const R &r) { return imposto200(r, 3).Get_ICMS().Get_ICMS90().Get_vICMSST(); }, "32.40"},
            {"PISQtde", [](const R &r) { return imposto200(r, 3).Get_PIS().Get_PISQtde().Get_vPIS(); }, "5.00"},
            {"COFINSQtde", [](const R &r) { return imposto200(r, 3).Get_COFINS().Get_COFINSQtde().Get_vCOFINS(); }, "23.00"},
            {"ISSQN situation", [](const R &r) { return imposto200(r, 4).Get_ISSQN().Get_cSitTrib(); }, "N"},
            {"service without ICMS", [](const R &r) { return imposto200(r, 4).Get_ICMS().Get_ICMS00().Get_CST(); }, ""},
            {"service without COFINSST", [](const R &r) { return imposto200(r, 4).Get_COFINSST().Get_vCOFINS(); }, ""},
        });
}

TEST(Nfe200310Taxes, WritingCreatesTheGroupAndReadsBack)
{
    xml::Document doc =
        xml::Document::fromBytes(processed("2.00", "<NFe><infNFe><det nItem=\"1\"><imposto/></det></infNFe></NFe>"));
    // The item holds an empty imposto, so every group below it is created by the setters.
    nfe200::IXMLImposto imp = nfe200::GetnfeProc(doc).Get_NFe().Get_infNFe().Get_det().Get_Item(0).Get_imposto();
    imp.Get_IPI().Get_IPITrib().Set_vIPI("12.34");
    imp.Get_ICMS().Get_ICMS00().Set_CST("00");
    EXPECT_EQ(imp.Get_IPI().Get_IPITrib().Get_vIPI(), "12.34");
    // In the expected text IPI precedes ICMS, as the setters were called, although ICMS comes
    // first in the table. find is used because the root and prolog around imposto are not checked
    // here.
    EXPECT_NE(
        doc.toXml().find(
            "<imposto><IPI><IPITrib><vIPI>12.34</vIPI></IPITrib></IPI><ICMS><ICMS00><CST>00</CST></ICMS00></ICMS></imposto>"),
        std::string::npos)
        << doc.toXml();
}

// The item holds an ICMSUFDest element that the 3.10 table has no member for. The typed getters
// read around it, and it stays reachable by the generic child access.
TEST(Nfe310Taxes, LaterGroupsOfTheLayoutAreLeftToTheGenericAccess)
{
    xml::Document doc = xml::Document::fromBytes(
        processed("3.10", "<NFe><infNFe><det nItem=\"1\"><imposto><ICMS><ICMS00><CST>00</CST></ICMS00></ICMS>"
                          "<ICMSUFDest><vICMSUFDest>40.00</vICMSUFDest></ICMSUFDest></imposto></det></infNFe></NFe>"));
    nfe310::IXMLImposto imp = nfe310::GetnfeProc(doc).Get_NFe().Get_infNFe().Get_det().Get_Item(0).Get_imposto();
    EXPECT_EQ(imp.Get_ICMS().Get_ICMS00().Get_CST(), "00");
    // find gives nullptr for a name absent from the table.
    EXPECT_EQ(nfe310::IXMLImposto::nodeType().find("ICMSUFDest"), nullptr);
    EXPECT_EQ(imp.child("ICMSUFDest").child("vICMSUFDest").text(), "40.00");
}

} // namespace
