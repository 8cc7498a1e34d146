// SPDX-License-Identifier: MIT
// The program's own entry, renamed, so that the start-up harness starts exactly what Pelvoro
// starts.
#define main PelvoroMain
#include "gui/Pelvoro.cpp"
