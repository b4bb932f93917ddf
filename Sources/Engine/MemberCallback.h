#pragma once
// A deferred call of one operation without arguments on one object, handed to message boxes, timed events
// and screens; the operation's own result is dropped and the call answers 0. Held by StrongPtr like every
// callback; it does not keep the object alive, so the game makes these only on objects that outlive the
// holders (the engine object, the managers).

#include "Corvane/Core/CallbackBase.h"

template <class T> class MemberCallback : public Corvane::Core::CallbackBase
{
public:
    using Operation = void (T::*)();

    MemberCallback(T* pObject, Operation pOperation) : m_pObject(pObject), m_pOperation(pOperation) {}

    // Without an object or an operation nothing runs.
    int Call() override
    {
        if (m_pObject != nullptr && m_pOperation != nullptr)
        {
            (m_pObject->*m_pOperation)();
        }
        return 0;
    }

private:
    T* m_pObject;
    Operation m_pOperation;
};
