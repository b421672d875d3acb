#pragma once
// Supplier completion of the header editor: the supplier typed by its code or by its CNPJ fills the
// header's supplier columns; a CNPJ shared by several suppliers asks the user to choose one; a supplier
// whose entity was inactivated is refused.
#include "invoice/unified/U_Nota_Entrada_Novo_Verificacoes.h"

#include <functional>

// The supplier chosen among those of the CNPJ; Null when the choice was cancelled.
using TEscolheFornecedorPorCnpj = std::function<rt::Value(const QString &cnpj)>;

// Fills CODIGO_FORNECEDOR, RAZAO_SOCIAL_FORNECEDOR, CGC_FORNECEDOR and the partner columns from the
// supplier of the row's code (porCnpj false) or CNPJ (porCnpj true), clearing the customer and contract
// columns first. No supplier: the supplier columns stay empty. An inactive supplier: the error and a
// silent rt::Abort.
void CarregaFornecedor(TRegistroCabecalho &registro, bool porCnpj, const TEscolheFornecedorPorCnpj &escolhe);
