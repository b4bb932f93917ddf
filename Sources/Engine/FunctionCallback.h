#pragma once
// A deferred call of a function without arguments whose result code is the call's result, handed to message
// boxes, timed events and screens. Held by StrongPtr like every callback.

#include "Corvane/Core/CallbackBase.h"

class FunctionCallback : public Corvane::Core::CallbackBase
{
public:
    using Function = int (*)();

    explicit FunctionCallback(Function pFunction) : m_pFunction(pFunction) {}

    // Without a function nothing runs and the call fails.
    int Call() override;

private:
    Function m_pFunction;
};
