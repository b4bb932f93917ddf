#pragma once
// A deferred call of any function without arguments, for the session's message boxes (a box that
// disconnects, returns to the main menu...). The function's owner must outlive the box: the session manager
// and the engine do. Held by StrongPtr like every callback; the call answers 0.

#include "Corvane/Core/CallbackBase.h"

#include <functional>

class NetworkCallback : public Corvane::Core::CallbackBase
{
public:
    explicit NetworkCallback(std::function<void()> fnCall) : m_fnCall(std::move(fnCall)) {}

    int Call() override;

private:
    std::function<void()> m_fnCall;
};
