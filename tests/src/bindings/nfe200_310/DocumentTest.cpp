// The groups outside the item taxes on our complete documents (fixtures/nfe310-completa.xml and
// nfe200-completa.xml): identification and its references, parties and places, products and their
// sub-groups, totals, transport, billing, payment, additional information, export, purchase, sugar cane,
// signature and the authorisation protocol; and the issue date of layout 2.00.
#include "Nfe200310Support.h"

using namespace nfe200310test;

namespace {

template <class Root, Root (*Bind)(xml::Document &)> class Complete : public ::testing::Test {
  protected:
    void SetUp() override
    {
        doc = xml::Document::fromFile(ownFixtures() + QLatin1Char('/') + fileName());
        before = doc.toXml();
        proc = Bind(doc);
    }
    void TearDown() override { EXPECT_EQ(doc.toXml(), before) << "reading changed the document"; }
    virtual QString fileName() const = 0;

    xml::Document doc;
    std::string before;
    Root proc;
};

class Complete310 : public Complete<nfe310::IXMLTNfeProc, &nfe310::GetnfeProc> {
  protected:
    QString fileName() const override { return QStringLiteral("nfe310-completa.xml"); }
    nfe310::IXMLInfNFe inf() const { return proc.Get_NFe().Get_infNFe(); }
};

class Complete200 : public Complete<nfe200::IXMLTNfeProc, &nfe200::GetnfeProc> {
  protected:
    QString fileName() const override { return QStringLiteral("nfe200-completa.xml"); }
    nfe200::IXMLInfNFe inf() const { return proc.Get_NFe().Get_infNFe(); }
};

// The elements of that name from the first one on, through the generic sibling access, as the import walks dup.
std::vector<std::string> namedSiblings(xml::Node first, std::string_view name, const char *leafName)
{
    std::vector<std::string> values;
    for (xml::Node n = first; n.exists(); n = n.nextSibling())
        if (n.localName() == name) values.push_back(n.child(leafName).text().str());
    return values;
}

TEST_F(Complete310, IdentificationAndReferences)
{
    EXPECT_EQ(proc.Get_versao(), "3.10");
    EXPECT_EQ(inf().Get_Id(), "NFe35160500000000000191550010000012341000012345");
    nfe310::IXMLIde ide = inf().Get_ide();
    EXPECT_EQ(ide.Get_dhEmi(), "2016-05-10T09:15:00-03:00");
    EXPECT_EQ(ide.Get_indPres(), "1");
    EXPECT_EQ(ide.Get_xJust(), "Falha de comunicacao com a SEFAZ de origem");
    EXPECT_STREQ(nfe310::IXMLIde::nodeType().memberList().back().name, "NFref") << "NFref stands last";
    nfe310::IXMLNFrefList refs = ide.Get_NFref();
    ASSERT_EQ(refs.GetCount(), 5);
    EXPECT_EQ(refs.Get_Item(0).Get_refNFe(), "35160400000000000191550010000011111000011118");
    EXPECT_EQ(refs.Get_Item(0).Get_refNF().Get_nNF(), "");
    EXPECT_EQ(refs.Get_Item(1).Get_refNF().Get_AAMM(), "1604");
    EXPECT_EQ(refs.Get_Item(2).Get_refNFP().Get_CPF(), "12345678909");
    EXPECT_EQ(refs.Get_Item(2).Get_refNFP().Get_CNPJ(), "");
    EXPECT_EQ(refs.Get_Item(3).Get_refCTe(), "35160400000000000272570010000000021000000024");
    EXPECT_EQ(refs.Get_Item(4).Get_refECF().Get_nCOO(), "004512");
    EXPECT_THROW(refs.Get_Item(5), xml::Error);
}

TEST_F(Complete310, PartiesAndPlaces)
{
    EXPECT_EQ(inf().Get_emit().Get_CNPJ(), "00000000000191");
    EXPECT_EQ(inf().Get_emit().Get_enderEmit().Get_xMun().toQString(), QStringLiteral("São Paulo"));
    EXPECT_EQ(inf().Get_avulsa().Get_dEmi(), "2016-05-09");
    nfe310::IXMLDest dest = inf().Get_dest();
    EXPECT_EQ(dest.Get_CNPJ(), "");
    EXPECT_EQ(dest.Get_CPF(), "");
    EXPECT_EQ(dest.Get_idEstrangeiro(), "AR-30123456");
    EXPECT_EQ(dest.Get_xNome().toQString(), QStringLiteral("Importadora Ñandú S.A."));
    EXPECT_EQ(dest.Get_indIEDest(), "9");
    EXPECT_EQ(dest.Get_enderDest().Get_cPais(), "0639");
    EXPECT_FALSE(inf().Get_retirada() == inf().Get_entrega());
    EXPECT_EQ(inf().Get_retirada().Get_CNPJ(), "00000000000434");
    EXPECT_EQ(inf().Get_retirada().Get_CPF(), "");
    EXPECT_EQ(inf().Get_entrega().Get_CPF(), "98765432100");
    EXPECT_EQ(inf().Get_entrega().Get_xCpl(), "") << "entrega has no xCpl; retirada's is not reached";
    EXPECT_EQ(inf().Get_autXML().Get_CNPJ(), "00000000000515") << "the first autXML";
    EXPECT_EQ(inf().Get_autXML().Get_CPF(), "");
    EXPECT_EQ(inf().Get_autXML().nextSibling().child("CPF").text(), "11144477735");
}

TEST_F(Complete310, ProductsAndTheirGroups)
{
    nfe310::IXMLDetList dets = inf().Get_det();
    ASSERT_EQ(dets.GetCount(), 5);
    nfe310::IXMLProd prod = dets.Get_Item(0).Get_prod();
    EXPECT_EQ(dets.Get_Item(0).Get_infAdProd(), "Lote conforme pedido");
    ASSERT_EQ(prod.Get_NVE().GetCount(), 2);
    EXPECT_EQ(prod.Get_NVE().Get_Item(1), "AB0002");
    EXPECT_EQ(prod.Get_DI().Get_nDI(), "1600001") << "the first DI";
    EXPECT_EQ(prod.Get_DI().Get_UFTerceiro(), "RJ");
    EXPECT_EQ(prod.Get_DI().Get_adi().Get_cFabricante(), "FAB-1") << "its first adi";
    EXPECT_EQ(prod.Get_DI().Get_adi().Get_nDraw(), "20160000001");
    ASSERT_EQ(prod.Get_detExport().GetCount(), 2);
    EXPECT_EQ(prod.Get_detExport().Get_Item(0).Get_exportInd().Get_nRE(), "");
    EXPECT_EQ(prod.Get_detExport().Get_Item(1).Get_exportInd().Get_qExport(), "5.0000");
    EXPECT_EQ(prod.Get_nFCI(), "B01F70AF-10BF-4B1F-848C-65FF57F616FE");
    ASSERT_EQ(prod.Get_med().GetCount(), 2);
    EXPECT_EQ(prod.Get_med().Get_Item(1).Get_nLote(), "L002");
    EXPECT_EQ(prod.Get_arma().GetCount(), 0);
    EXPECT_EQ(dets.Get_Item(1).Get_prod().Get_arma().GetCount(), 1);
    EXPECT_EQ(dets.Get_Item(1).Get_prod().Get_arma().Get_Item(0).Get_nSerie(), "SN-4455");
    EXPECT_EQ(dets.Get_Item(2).Get_prod().Get_comb().Get_pMixGN(), "10.50");
    EXPECT_EQ(dets.Get_Item(2).Get_prod().Get_comb().Get_CIDE().Get_vCIDE(), "0.91");
    EXPECT_EQ(dets.Get_Item(3).Get_prod().Get_veicProd().Get_chassi(), "9BWZZZ377VT004251");
    EXPECT_EQ(dets.Get_Item(3).Get_prod().Get_veicProd().Get_tpRest(), "0");
    EXPECT_EQ(dets.Get_Item(4).Get_prod().Get_nRECOPI(), "20160000000000000001");
    EXPECT_EQ(dets.Get_Item(4).Get_nItem(), "5");
}

TEST_F(Complete310, TotalsTransportBillingAndPayment)
{
    EXPECT_EQ(inf().Get_total().Get_ICMSTot().Get_vICMSDeson(), "6.00");
    EXPECT_EQ(inf().Get_total().Get_ICMSTot().Get_vTotTrib(), "410.35");
    EXPECT_EQ(inf().Get_total().Get_ISSQNtot().Get_cRegTrib(), "6");
    EXPECT_EQ(inf().Get_total().Get_retTrib().Get_vRetPrev(), "22.00");
    nfe310::IXMLTransp transp = inf().Get_transp();
    EXPECT_EQ(transp.Get_transporta().Get_UF(), "SP");
    EXPECT_EQ(transp.Get_retTransp().Get_cMunFG(), "3518800");
    EXPECT_EQ(transp.Get_veicTransp().Get_placa(), "ABC1234");
    ASSERT_EQ(transp.Get_reboque().GetCount(), 2);
    EXPECT_EQ(transp.Get_reboque().Get_Item(1).Get_placa(), "GHI9012");
    EXPECT_EQ(transp.Get_reboque().Get_Item(1).Get_RNTC(), "");
    ASSERT_EQ(transp.Get_vol().GetCount(), 2);
    EXPECT_EQ(transp.Get_vol().Get_Item(0).Get_lacres().GetCount(), 2);
    EXPECT_EQ(transp.Get_vol().Get_Item(1).Get_lacres().GetCount(), 1);
    EXPECT_EQ(transp.Get_vol().Get_Item(1).Get_lacres().Get_Item(0).Get_nLacre(), "LAC-3");
    EXPECT_EQ(transp.Get_vol().Get_Item(1).Get_pesoB(), "320.000");

    nfe310::IXMLCobr cobr = inf().Get_cobr();
    EXPECT_EQ(cobr.Get_fat().Get_vLiq(), "1960.10");
    EXPECT_EQ(cobr.Get_dup().Get_nDup(), "001") << "the first dup";
    EXPECT_EQ(namedSiblings(cobr.Get_dup(), "dup", "nDup"), (std::vector<std::string>{"001", "002", "003"}));
    EXPECT_EQ(inf().Get_pag().Get_tPag(), "03") << "the first pag";
    EXPECT_EQ(inf().Get_pag().Get_card().Get_cAut(), "AUT-778899");
    EXPECT_EQ(inf().Get_pag().nextSibling().child("vPag").text(), "960.10");
}

TEST_F(Complete310, AdditionalGroups)
{
    nfe310::IXMLInfAdic adic = inf().Get_infAdic();
    EXPECT_EQ(adic.Get_infCpl(), "Pedido 9001; entrega em dois volumes");
    EXPECT_EQ(adic.Get_obsCont().Get_xCampo(), "Pedido") << "the first obsCont";
    EXPECT_EQ(adic.Get_obsCont().Get_xTexto(), "Primeira observacao");
    EXPECT_EQ(adic.Get_obsFisco().Get_xTexto(), "Regime diferenciado 123");
    EXPECT_EQ(adic.Get_procRef().Get_nProc(), "PROC-2016-1") << "procRef is one group in 3.10";
    EXPECT_EQ(inf().Get_exporta().Get_UFSaidaPais(), "SP");
    EXPECT_EQ(inf().Get_exporta().Get_xLocDespacho(), "Recinto Alfandegado Santos");
    EXPECT_EQ(inf().Get_compra().Get_xCont(), "CONT-77");
    nfe310::IXMLCana cana = inf().Get_cana();
    ASSERT_EQ(cana.Get_forDia().GetCount(), 3);
    EXPECT_EQ(cana.Get_forDia().Get_Item(2).Get_dia(), "3");
    EXPECT_EQ(cana.Get_forDia().Get_Item(2).Get_qtde(), "98.2500000000");
    EXPECT_EQ(cana.Get_deduc().Get_xDed(), "Taxa de cooperativa") << "the first deduc";
    EXPECT_EQ(cana.Get_vLiqFor(), "3172.50");
}

TEST_F(Complete310, SignatureAndProtocol)
{
    nfe310::IXMLSignatureType sig = proc.Get_NFe().Get_Signature();
    ASSERT_TRUE(sig.exists()) << "the signature is found in its own namespace";
    nfe310::IXMLReferenceType ref = sig.Get_SignedInfo().Get_Reference();
    EXPECT_EQ(ref.Get_URI(), "#NFe35160500000000000191550010000012341000012345");
    ASSERT_EQ(ref.Get_Transforms().GetCount(), 2);
    EXPECT_EQ(ref.Get_Transforms().Get_Transform(1).Get_Algorithm(), "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    EXPECT_EQ(ref.Get_DigestValue(), "q4Zy0cM3bHnV1aT0q7bS1pU2v4E=");
    EXPECT_EQ(sig.Get_SignatureValue().text(), "c2lnbmF0dXJlLXZhbHVlLXNpbnRldGljYQ==");
    EXPECT_EQ(sig.Get_KeyInfo().Get_X509Data().Get_X509Certificate(), "Y2VydGlmaWNhZG8tc2ludGV0aWNv");
    nfe310::IXMLTProtNFe prot = proc.Get_protNFe();
    EXPECT_EQ(prot.Get_versao(), "3.10");
    EXPECT_EQ(prot.Get_infProt().Get_Id(), "ID135160000012345");
    EXPECT_EQ(prot.Get_infProt().Get_chNFe(), "35160500000000000191550010000012341000012345");
    EXPECT_EQ(prot.Get_infProt().Get_cStat(), "100");
    EXPECT_EQ(prot.Get_infProt().Get_dhRecbto(), "2016-05-10T09:20:00-03:00");
    EXPECT_FALSE(prot.Get_Signature().exists());
}

TEST_F(Complete200, IdentificationAndIssueDate)
{
    EXPECT_EQ(proc.Get_versao(), "2.00");
    EXPECT_EQ(inf().Get_versao(), "2.00");
    nfe200::IXMLIde ide = inf().Get_ide();
    EXPECT_EQ(ide.Get_dhEmi(), "2011-08-15") << "the published dEmi, dhEmi being absent";
    EXPECT_EQ(ide.Get_dSaiEnt(), "2011-08-16");
    EXPECT_EQ(ide.Get_hSaiEnt(), "14:30:00");
    EXPECT_EQ(inf().Get_avulsa().Get_dhEmi(), "2011-08-14");
    nfe200::IXMLNFrefList refs = ide.Get_NFref();
    ASSERT_EQ(refs.GetCount(), 5);
    EXPECT_EQ(refs.Get_Item(2).Get_refNFP().Get_CNPJ(), "00000000000353");
    EXPECT_EQ(refs.Get_Item(4).Get_refECF().Get_nECF(), "002");
    EXPECT_STREQ(nfe200::IXMLIde::nodeType().memberList()[12].name, "NFref") << "NFref after cMunFG";
}

TEST_F(Complete200, PartiesAndProducts)
{
    EXPECT_EQ(inf().Get_emit().Get_CRT(), "1");
    EXPECT_EQ(inf().Get_dest().Get_CNPJ(), "");
    EXPECT_EQ(inf().Get_dest().Get_CPF(), "12345678909");
    EXPECT_EQ(inf().Get_dest().Get_ISUF(), "123456789");
    EXPECT_EQ(inf().Get_retirada().Get_CPF(), "98765432100");
    EXPECT_EQ(inf().Get_entrega().Get_CNPJ(), "00000000000434");
    nfe200::IXMLDetList dets = inf().Get_det();
    ASSERT_EQ(dets.GetCount(), 5);
    nfe200::IXMLProd prod = dets.Get_Item(0).Get_prod();
    EXPECT_EQ(prod.Get_EXTIPI(), "01");
    EXPECT_EQ(prod.Get_DI().Get_nDI(), "1100001") << "the first DI";
    EXPECT_EQ(prod.Get_DI().Get_adi().Get_nSeqAdic(), "1") << "its first adi";
    EXPECT_EQ(prod.Get_med().GetCount(), 2);
    EXPECT_EQ(dets.Get_Item(1).Get_prod().Get_arma().GetCount(), 1);
    EXPECT_EQ(dets.Get_Item(1).Get_prod().Get_arma().Get_Item(0).Get_descr(), "Espingarda de pressao 5,5 mm");
    EXPECT_EQ(dets.Get_Item(2).Get_prod().Get_comb().Get_CIDE().Get_qBCProd(), "100.0000");
    EXPECT_EQ(dets.Get_Item(3).Get_prod().Get_veicProd().Get_VIN(), "R");
}

TEST_F(Complete200, TotalsTransportAndBilling)
{
    EXPECT_EQ(inf().Get_total().Get_ICMSTot().Get_vNF(), "2092.60");
    EXPECT_EQ(nfe200::IXMLICMSTot::nodeType().memberCount, 14u);
    EXPECT_EQ(inf().Get_total().Get_ISSQNtot().Get_vISS(), "2.50");
    nfe200::IXMLTransp transp = inf().Get_transp();
    EXPECT_EQ(transp.Get_modFrete(), "1");
    EXPECT_EQ(transp.Get_transporta().Get_CPF(), "11144477735");
    EXPECT_EQ(transp.Get_vagao(), "VAG-001");
    EXPECT_EQ(transp.Get_veicTransp().Get_placa(), "");
    EXPECT_EQ(transp.Get_reboque().GetCount(), 0);
    nfe200::IXMLVolList vols = transp.Get_vol();
    ASSERT_EQ(vols.GetCount(), 3);
    EXPECT_EQ(vols.Get_Item(0).Get_lacres().GetCount(), 1);
    EXPECT_EQ(vols.Get_Item(1).Get_lacres().GetCount(), 0);
    EXPECT_EQ(vols.Get_Item(2).Get_lacres().GetCount(), 2);
    EXPECT_EQ(vols.Get_Item(2).Get_pesoL(), "200.000");
    EXPECT_EQ(inf().Get_cobr().Get_dup().Get_vDup(), "1046.30");
    EXPECT_EQ(namedSiblings(inf().Get_cobr().Get_dup(), "dup", "nDup"), (std::vector<std::string>{"42-1", "42-2"}));
}

TEST_F(Complete200, AdditionalGroupsSignatureAndProtocol)
{
    nfe200::IXMLInfAdic adic = inf().Get_infAdic();
    EXPECT_EQ(adic.Get_obsCont().Get_xTexto(), "Pedido 42") << "the first obsCont";
    ASSERT_EQ(adic.Get_procRef().GetCount(), 3) << "procRef is a list in 2.00";
    EXPECT_EQ(adic.Get_procRef().Get_Item(2).Get_nProc(), "PROC-C");
    EXPECT_EQ(inf().Get_exporta().Get_UFEmbarq(), "SP");
    EXPECT_EQ(inf().Get_exporta().Get_xLocEmbarq(), "Porto de Santos");
    EXPECT_EQ(inf().Get_compra().Get_xNEmp(), "EMP-42");
    ASSERT_EQ(inf().Get_cana().Get_forDia().GetCount(), 2);
    EXPECT_EQ(inf().Get_cana().Get_forDia().Get_Item(0).Get_dia(), "10");
    EXPECT_EQ(inf().Get_cana().Get_deduc().Get_vDed(), "3.00") << "the first deduc";
    EXPECT_EQ(proc.Get_NFe().Get_Signature().Get_SignedInfo().Get_SignatureMethod().Get_Algorithm(),
              "http://www.w3.org/2000/09/xmldsig#rsa-sha1");
    EXPECT_EQ(proc.Get_protNFe().Get_infProt().Get_nProt(), "135110000004242");
    EXPECT_EQ(proc.Get_protNFe().Get_infProt().Get_xMotivo(), "Autorizado o uso da NF-e");
}

// The issue date of 2.00: the member dhEmi, falling back to the published dEmi where dhEmi is empty.
struct IssueDate {
    const char *name;
    std::string ide;
    const char *read;
};

class Nfe200IssueDate : public ::testing::TestWithParam<IssueDate> {};

TEST_P(Nfe200IssueDate, ReadsDhEmiThenDEmi)
{
    xml::Document doc = xml::Document::fromBytes(processed("2.00", "<NFe><infNFe><ide>" + GetParam().ide + "</ide><avulsa>" +
                                                                       GetParam().ide + "</avulsa></infNFe></NFe>"));
    const std::string before = doc.toXml();
    nfe200::IXMLInfNFe inf = nfe200::GetnfeProc(doc).Get_NFe().Get_infNFe();
    EXPECT_EQ(inf.Get_ide().Get_dhEmi(), GetParam().read);
    EXPECT_EQ(inf.Get_avulsa().Get_dhEmi(), GetParam().read);
    EXPECT_EQ(doc.toXml(), before);
}

INSTANTIATE_TEST_SUITE_P(Nfe200, Nfe200IssueDate,
                         ::testing::Values(IssueDate{"published", "<dEmi>2011-08-15</dEmi>", "2011-08-15"},
                                           IssueDate{"dhEmi", "<dhEmi>2011-08-15T10:00:00</dhEmi>", "2011-08-15T10:00:00"},
                                           IssueDate{"both", "<dEmi>2011-08-15</dEmi><dhEmi>2011-08-16</dhEmi>", "2011-08-16"},
                                           IssueDate{"empty_dhEmi", "<dhEmi/><dEmi>2011-08-15</dEmi>", "2011-08-15"},
                                           IssueDate{"none", "<nNF>1</nNF>", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Nfe200Ide, WritingTheIssueDateWritesDhEmi)
{
    xml::Document doc =
        xml::Document::fromBytes(processed("2.00", "<NFe><infNFe><ide><dEmi>2011-08-15</dEmi></ide></infNFe></NFe>"));
    nfe200::IXMLIde ide = nfe200::GetnfeProc(doc).Get_NFe().Get_infNFe().Get_ide();
    ide.Set_dhEmi("2011-08-20");
    EXPECT_EQ(ide.Get_dhEmi(), "2011-08-20");
    EXPECT_NE(doc.toXml().find("<ide><dEmi>2011-08-15</dEmi><dhEmi>2011-08-20</dhEmi></ide>"), std::string::npos) << doc.toXml();
}

TEST(Nfe200Ide, ADocumentOfAnotherLayoutIsReadByTheNamesOf200)
{
    xml::Document doc = xml::Document::fromBytes(
        processed("3.10", "<NFe><infNFe versao=\"3.10\"><ide><dhEmi>2016-05-10T09:15:00-03:00</dhEmi>"
                          "<dhSaiEnt>2016-05-10T10:00:00-03:00</dhSaiEnt><idDest>1</idDest></ide></infNFe></NFe>"));
    nfe200::IXMLTNfeProc proc = nfe200::GetnfeProc(doc);
    EXPECT_EQ(proc.Get_versao(), "3.10");
    nfe200::IXMLIde ide = proc.Get_NFe().Get_infNFe().Get_ide();
    EXPECT_EQ(ide.Get_dhEmi(), "2016-05-10T09:15:00-03:00");
    EXPECT_EQ(ide.Get_dSaiEnt(), "");
    EXPECT_EQ(ide.Get_hSaiEnt(), "");
}

TEST(Nfe310Lists, AddingTextItems)
{
    xml::Document doc = xml::Document::fromBytes(
        processed("3.10", "<NFe><infNFe><det nItem=\"1\"><prod><NVE/><CFOP>5102</CFOP></prod></det></infNFe></NFe>"));
    nfe310::IXMLProd prod = nfe310::GetnfeProc(doc).Get_NFe().Get_infNFe().Get_det().Get_Item(0).Get_prod();
    nfe310::IXMLNVEList nve = prod.Get_NVE();
    ASSERT_EQ(nve.GetCount(), 1);
    EXPECT_EQ(nve.Get_Item(0), "") << "an empty NVE element";
    nve.Add("AA0001");
    ASSERT_EQ(nve.GetCount(), 2);
    EXPECT_EQ(nve.Get_Item(1), "AA0001");
    nfe310::IXMLTransformType transform =
        nfe310::GetnfeProc(doc).Get_NFe().Get_Signature().Get_SignedInfo().Get_Reference().Get_Transforms().Add();
    transform.Set_Algorithm("http://www.w3.org/TR/1999/REC-xpath-19991116");
    transform.Add("not(ancestor-or-self::ds:Signature)");
    EXPECT_EQ(transform.Get_XPath(0), "not(ancestor-or-self::ds:Signature)");
    EXPECT_EQ(transform.Get_Algorithm(), "http://www.w3.org/TR/1999/REC-xpath-19991116");
}

} // namespace
