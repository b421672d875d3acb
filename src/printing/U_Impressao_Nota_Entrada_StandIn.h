#pragma once
// STAND-IN for the eighteen customer layouts that print an incoming invoice on a pre-printed form. Each
// routine keeps the real contract (owner component, text-mode printer component, invoice key): it reads
// the invoice key back through a query on "Data_Base" owned by the owner and records the call; failures
// rise to the caller. The real layouts replace this unit.
#include "core/Component.h"

#include <QString>
#include <vector>

using TImpressaoNotaEntrada = void (*)(rt::Component *owner, rt::Component *printer, double sequencialNotaEntrada);

void ImpressaoNotaEntradaVelmora(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);
void imprime_nota_entrada_nobresa(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);
void ImpressaoNotaEntradaQuetral(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);
void imprime_nota_entrada_solvarra(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);
void ImprimeNotaEntradaSolvarraNovo(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);
void imprime_nota_entrada_ambriel(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);
void imprime_nota_entrada_ambriel_continuo(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);
void imprime_nota_entrada_ambriel_brimo(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);
void imprime_nota_entrada_ambriel_lunda(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);
void imprime_nota_entrada_ambriel_tasquel(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);
void imprime_nota_entrada_ambriel_orvena(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);
void imprime_nota_entrada_hostrel(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);
void imprime_nota_entrada_delbrisa(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);
void imprime_nota_entrada_varnoch(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);
void ImprimeNotaEntradaPexil(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);
void imprime_nota_entrada_lorvant(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);
void imprime_nota_entrada_quimbe(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);
void imprime_nota_entrada_tavessol(rt::Component *owner, rt::Component *printer, double sequencial_nota_entrada);

// What the stand-in layouts were asked to print, in order (for tests and the demo host).
struct ImpressaoRegistrada {
    QString layout;
    rt::Component *owner;
    rt::Component *printer;
    double sequencial;
};
std::vector<ImpressaoRegistrada> &ImpressoesRegistradas();
