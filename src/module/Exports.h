#pragma once
// The module's exported entry points, with C linkage, as the host calls them. Host and module share
// libruntime.so, so the owner and printer components of the print exports cross the boundary as they are.
#include <libpq-fe.h>

namespace rt {
class Component;
}

#define NE_EXPORT extern "C" __attribute__((visibility("default")))

// Session hand-off: the host's open connection; the other two arguments are unused.
NE_EXPORT void DBSync(void *reserved, PGconn *hostConnection, void *reserved2);
// Frees every module object and the application's components; the host's connection stays open.
NE_EXPORT void LibExit();
// The two list screens: modal after the clock check, or non-modal. The first argument is unused.
NE_EXPORT void executa_nota_entrada(void *reserved, bool modal);
NE_EXPORT void Ex_F_Nota_Entrada_Novo(void *reserved, bool modal);

// The eighteen print exports: (owner, text-mode printer, sequencial_nota_entrada) passed unchanged to the
// layout of the same name without the "ex_" prefix.
#define NE_PRINT_EXPORT(name) NE_EXPORT void ex_##name(rt::Component *owner, rt::Component *printer, double key);
NE_PRINT_EXPORT(ImpressaoNotaEntradaVelmora)
NE_PRINT_EXPORT(imprime_nota_entrada_nobresa)
NE_PRINT_EXPORT(ImpressaoNotaEntradaQuetral)
NE_PRINT_EXPORT(imprime_nota_entrada_solvarra)
NE_PRINT_EXPORT(ImprimeNotaEntradaSolvarraNovo)
NE_PRINT_EXPORT(imprime_nota_entrada_ambriel)
NE_PRINT_EXPORT(imprime_nota_entrada_ambriel_continuo)
NE_PRINT_EXPORT(imprime_nota_entrada_ambriel_brimo)
NE_PRINT_EXPORT(imprime_nota_entrada_ambriel_lunda)
NE_PRINT_EXPORT(imprime_nota_entrada_ambriel_tasquel)
NE_PRINT_EXPORT(imprime_nota_entrada_ambriel_orvena)
NE_PRINT_EXPORT(imprime_nota_entrada_hostrel)
NE_PRINT_EXPORT(imprime_nota_entrada_delbrisa)
NE_PRINT_EXPORT(imprime_nota_entrada_varnoch)
NE_PRINT_EXPORT(ImprimeNotaEntradaPexil)
NE_PRINT_EXPORT(imprime_nota_entrada_lorvant)
NE_PRINT_EXPORT(imprime_nota_entrada_quimbe)
NE_PRINT_EXPORT(imprime_nota_entrada_tavessol)
#undef NE_PRINT_EXPORT

// Signatures the host resolves with dlsym.
using DBSyncFn = void (*)(void *, PGconn *, void *);
using LibExitFn = void (*)();
using ScreenFn = void (*)(void *, bool modal);
using PrintFn = void (*)(rt::Component *owner, rt::Component *printer, double key);
