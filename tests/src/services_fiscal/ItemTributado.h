#pragma once
#include "services/U_MORVO_Fiscal.h"

// A taxed item (type 1) whose shares are apportioned and whose ICMS value is computed, as the item
// editor asks for it.
inline TCalculoICMSItemEntrada itemTributado(double nota, double item, double valor, double totalNota, double descontos,
                                             double despesas, double aliquota)
{
    TCalculoICMSItemEntrada i;
    i.ChaveNota = nota;
    i.ChaveItem = item;
    i.ValorMercadoria = valor;
    i.TotalNota = totalNota;
    i.DescontosNota = descontos;
    i.DespesasNota = despesas;
    i.AliquotaICMS = aliquota;
    i.CodigoTipoTributacao = 1;
    i.Rateia = 1;
    i.CalculaValor = 1;
    return i;
}
