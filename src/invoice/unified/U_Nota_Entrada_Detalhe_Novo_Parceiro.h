#pragma once
// Partner completion of the header editor: the supplier or customer typed by its code or by its CNPJ
// fills the header's partner columns; a CNPJ shared by several suppliers asks the user to choose one; a
// partner whose entity was inactivated is refused. Also the partner's country, entity type and rural
// properties, and the carrier registered for the partner's entity.
#include "invoice/unified/U_Nota_Entrada_Detalhe_Novo_Cabecalho.h"

#include <functional>

// The supplier chosen among those of the CNPJ; Null when the choice was cancelled.
using TEscolheFornecedorPorCnpj = std::function<rt::Value(const QString &cnpj)>;

// Fills CODIGO_FORNECEDOR, RAZAO_SOCIAL_FORNECEDOR, CGC_FORNECEDOR and the partner columns from the
// supplier of the row's code (porCnpj false) or CNPJ (porCnpj true), clearing the customer and contract
// columns first. No supplier: the supplier columns stay empty. An inactive supplier: the error and a
// silent rt::Abort.
void CarregaFornecedor(TRegistroCabecalho &registro, bool porCnpj, const TEscolheFornecedorPorCnpj &escolhe);

// Country code, entity type and whether the supplier's entity has rural properties.
struct TPaisEntidadeParceiro {
    bool Encontrado = false;
    rt::Value CodigoPais;
    QString TipoEntidade;
    bool PossuiPropriedade = false;
};
TPaisEntidadeParceiro LePaisEntidadeFornecedor(const rt::Value &codigoFornecedor);

// Whether the supplier completion must run: the supplier code differs from the text held when the partner
// fields were entered, or it is 0 or empty; by CNPJ also when the CNPJ differs from the one held then.
bool FornecedorPrecisaCarregar(const TRegistroCabecalho &registro, const QString &vCGCFornecedorold, bool porCnpj,
                               const QString &cnpjAoEntrar);

// The supplier completion of the partner exit: nothing when FornecedorPrecisaCarregar says no (nullopt);
// else CarregaFornecedor, and for a supplier found its country, entity type and properties.
std::optional<TPaisEntidadeParceiro> CompletaFornecedor(TRegistroCabecalho &registro, bool porCnpj,
                                                        const QString &vCGCFornecedorold, const QString &cnpjAoEntrar,
                                                        const TEscolheFornecedorPorCnpj &escolhe);

// The customer completion: only while carregaCpfCnpj (V_Carrega_CPF_CNPJ) is set, else nothing (false).
// Clears the supplier columns, then fills the customer's from the customer of the row's code or CNPJ (the
// first of several), or clears them when there is none. An inactive customer: the error and a silent
// rt::Abort.
bool CarregaCliente(TRegistroCabecalho &registro, bool porCnpj, bool carregaCpfCnpj);

// The state of the city of a rural property (by its postcode); Null when unknown.
rt::Value UfPropriedadeRural(const rt::Value &idPropriedade);

// The carrier registered for the partner's entity (the customer when the code is set, else the supplier):
// SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE.
std::optional<TLinhaConsulta> TransportadoraDoParceiro(const rt::Value &codigoCliente, const rt::Value &codigoFornecedor);

// The partner lookup: "Razão Social", "Código", "CGC", "Fantasia" of customers (cliente) or suppliers.
QString SQLPesquisaParceiro(bool cliente);
// The suppliers of one CNPJ (bound as :CGC): "Código", "Razão Social", "Endereço", "UF".
QString SQLEscolheFornecedorPorCnpj();
// RAZAO_SOCIAL and UF of a supplier.
std::optional<TLinhaConsulta> LeFornecedor(const rt::Value &codigoFornecedor);
// The company lookup: "Código Empresa" and "Razão Social" of the companies the user may work with.
QString SQLPesquisaEmpresa();
// Display format and edit mask of the document number of the company's incoming invoices; empty when
// none is set.
QString MascaraNumeroDocumento(const rt::Value &codigoEmpresa);
// The edit mask of the vehicle plate for a partner of that country code: "LLL 0A00" for 55, none else.
QString MascaraPlacaPais(const rt::Value &codigoPais);
