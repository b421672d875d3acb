#pragma once
// The module's exported entry points, with C linkage, as the host calls them.
#include <libpq-fe.h>

#define NE_EXPORT extern "C" __attribute__((visibility("default")))

// Session hand-off: the host's open connection; the other two arguments are unused.
NE_EXPORT void DBSync(void *reserved, PGconn *hostConnection, void *reserved2);
// Frees every module object; the host's connection stays open.
NE_EXPORT void LibExit();

// Signatures the host resolves with dlsym.
using DBSyncFn = void (*)(void *, PGconn *, void *);
using LibExitFn = void (*)();
using ScreenFn = void (*)(void *, bool modal);
