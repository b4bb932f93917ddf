/*
 * Runs the stored function, or returns CV_E_FAILED when it is null.
 */
#include "Sources/Engine/FunctionCallback.h"

#include "Corvane/Core/ResultCode.h"

int FunctionCallback::Call()
{
    return m_pFunction != nullptr ? m_pFunction() : CV_E_FAILED;
}
