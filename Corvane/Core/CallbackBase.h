#pragma once
// A deferred call: message boxes, timed events and screens keep one by StrongPtr and call it when their
// moment comes (an answer, a due time, a clip's end). The game's member and function callbacks derive.

#include "Corvane/Core/Intrusive.h"

namespace Corvane::Core
{

class CallbackBase : public Intrusive
{
public:
    ~CallbackBase() override;

    virtual int Call() = 0;
};

} // namespace Corvane::Core
