#pragma once
// The message box text of "機械語作成" for each outcome of the assembly.
#include <QString>

#include "mz80/hex_asm.h"

QString assemblyMessage(const quenlo::Assembly& result);
