// Supplier completion of the header by code or CNPJ, over the demo suppliers.
#include "BaseDados.h"
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_Parceiro.h"

#include "core/Exception.h"
#include "ui/Application.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with a fresh dialog script in which OK boxes are acknowledged by themselves.
// This way the messages `CarregaFornecedor` shows are recorded rather than waiting for a user.
class Parceiro : public BaseDadosTest {
  protected:
    void SetUp() override
    {
        ui::App().ResetScript();
        ui::App().SetScripted(true);
        ui::App().SetAutoAcknowledge(true);
    }
    static std::string fornecedor(const TRegistroCabecalho &r)
    {
        // The result has the form "code|name|UF", with "-" for a blank code. "-||" therefore means
        // nothing about the supplier was filled in.
        return (r.Valor("CODIGO_FORNECEDOR").isBlank() ? QStringLiteral("-") : r.Valor("CODIGO_FORNECEDOR").toString())
                   .toStdString() +
               "|" + r.Valor("RAZAO_SOCIAL_FORNECEDOR").toString().toStdString() + "|" +
               r.Valor("UF_CLIENTE_FORNECEDOR").toString().toStdString();
    }
};

TEST_F(Parceiro, PorCodigoOuCnpj)
{
    QStringList perguntas;
    struct Caso {
        const char *nome;
        rt::Value codigo;
        QString cnpj;
        bool porCnpj;
        rt::Value escolha;
        std::string esperado;
        int perguntas;
    };
    // Looking up by code needs no question. A CNPJ shared by two suppliers asks the chooser once:
    // 103 picks the branch, and Null cancels and leaves the header blank. An unknown CNPJ asks
    // nothing.
    const std::vector<Caso> casos = {
        {"por código", 101, {}, false, {}, "101|Embalagens Pantanal Ltda|MT", 0},
        {"por CNPJ, um fornecedor", {}, "12345678000195", true, {}, "100|Distribuidora Campo Verde Ltda|MS", 0},
        {"por CNPJ, dois fornecedores: escolhe a filial",
         {},
         "34567890000111",
         true,
         103,
         "103|Química Cerrado S.A. - Filial GO|GO",
         1},
        {"por CNPJ, dois fornecedores: cancela", {}, "34567890000111", true, rt::Value::null(), "-||", 1},
        {"CNPJ desconhecido", {}, "99999999000199", true, {}, "-||", 0},
    };
    for (const Caso &c : casos) {
        TRegistroCabecalhoMapa r;
        r.Define("CODIGO_FORNECEDOR", c.codigo);
        r.Define("CGC_FORNECEDOR", c.cnpj);
        r.Define("CODIGO_CLIENTE", 200);
        int n = 0;
        // The chooser is called only when the CNPJ matches more than one supplier. It receives
        // that CNPJ, and the value it returns becomes the chosen code. `n` counts how many times
        // it was asked.
        CarregaFornecedor(r, c.porCnpj, [&](const QString &cnpj) {
            ++n;
            EXPECT_EQ(cnpj.toStdString(), c.cnpj.toStdString()) << c.nome;
            return c.escolha;
        });
        EXPECT_EQ(fornecedor(r), c.esperado) << c.nome;
        EXPECT_EQ(n, c.perguntas) << c.nome;
        // The client code preset to 200 ends up blank in every case, including the cancelled and
        // unknown ones.
        EXPECT_TRUE(r.Valor("CODIGO_CLIENTE").isBlank()) << c.nome;
    }
}

TEST_F(Parceiro, FornecedorInativadoRecusado)
{
    TRegistroCabecalhoMapa r;
    r.Define("CGC_FORNECEDOR", QStringLiteral("45678901000130"));
    // Only one supplier matches this CNPJ, so the empty chooser is never called. The inactive
    // supplier is refused with an `rt::Abort` after a single recorded dialog.
    EXPECT_THROW(CarregaFornecedor(r, true, {}), rt::Abort);
    ASSERT_EQ(ui::App().Dialogs().size(), 1u);
    EXPECT_EQ(ui::App().Dialogs()[0].text.toStdString(),
              "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
}

} // namespace
