#pragma once
// The process's life: RunGuarded runs AppMain under the crash guard; AppMain sets the engine statics,
// builds the one GwGameEngine on its stack and runs the engine.

#include "Corvane/Qel/GenericStartupParameters.h"

// Returns AppMain's result; after a crash (a fatal signal or an escaping exception) the process writes
// one crash report and ends with -1, without cleaning up.
int RunGuarded(int iArgc, char** pArgv, Corvane::GenericStartupParameters& oParameters);
int AppMain(int iArgc, char** pArgv, Corvane::GenericStartupParameters& oParameters);
