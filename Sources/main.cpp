// The process entry: the Linux counterpart of the Windows entry point. The program reads no option of
// its own; argc and argv go to the engine unchanged.

#include "Sources/Engine/AppMain.h"

int main(int iArgc, char** pArgv)
{
    Corvane::GenericStartupParameters oParameters;
    const int iResult = RunGuarded(iArgc, pArgv, oParameters);
    // Only the low byte of an exit status survives on Linux: a failure such as CV_E_FAILED must not read as
    // 0.
    return (iResult != 0 && (iResult & 0xFF) == 0) ? 1 : iResult;
}
