/*
 * Calls a stored plain function and returns its result, or s_iNoFunction when the pointer is null.
 */
#include "Sources/FunctionCallback.h"

int FunctionCallback::Call()
{
    return m_pFunction != nullptr ? m_pFunction() : s_iNoFunction;
}
