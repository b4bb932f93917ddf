#pragma once
// What the call-result registry (SteamCallResults) hands an answer to: a call result bound to a call.

class CCallResultBase
{
public:
    virtual ~CCallResultBase() = default;
    // The answer of the bound call (its record), once; the binding is gone when it runs.
    virtual void Run(void* pParam, bool bIOFailure) = 0;
};
