#pragma once
// What a crash filter learns about the crash. The crash guard fills one, on the crashing thread, for a
// fatal signal or for a C++ exception that nothing caught; its strings live until the process ends.

struct EXCEPTION_POINTERS
{
    int iSignal;                 // the fatal signal, or 0 for a C++ exception
    const char* szExceptionType; // the exception's demangled type name; null for a signal
    const char* szWhat;          // what() of a std::exception; null otherwise
};
