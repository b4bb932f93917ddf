#pragma once
// Structured exception handling around one call, as the game's entry point wraps its whole run: a fatal
// signal, or a C++ exception that nothing inside the call catches, goes once to the filter with the stack
// left as it was, and the process then ends. main() owns the one guard; nested guards defer to it.

#include "Platform/Win32/ExceptionPointers.h"

class StructuredExceptionGuard
{
public:
    // Returns pBody(pContext). If the body crashes (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, a stack
    // overflow, an uncaught exception), calls pFilter once and ends the process with _exit(iHandlerResult).
    // The body runs on a stack of its own, so that an exception leaving it finds no handler of the caller's:
    // nothing is unwound and no destructor runs. After a normal return, the previous handlers are back.
    static int Run(int (*pBody)(void*), void* pContext, int (*pFilter)(const EXCEPTION_POINTERS*),
                   int iHandlerResult);
};
