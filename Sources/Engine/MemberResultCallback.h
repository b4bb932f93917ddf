#pragma once
// A deferred call of one operation without arguments on one object whose result code is the call's result,
// handed to message boxes, timed events and screens. Held by StrongPtr like every callback; it does not keep
// the object alive, so the game makes these only on objects that outlive the holders.

#include "Corvane/Core/CallbackBase.h"
#include "Corvane/Core/ResultCode.h"

template <class T> class MemberResultCallback : public Corvane::Core::CallbackBase
{
public:
    using Operation = int (T::*)();

    MemberResultCallback(T* pObject, Operation pOperation) : m_pObject(pObject), m_pOperation(pOperation) {}

    // Without an object or an operation nothing runs and the call fails.
    int Call() override
    {
        if (m_pObject == nullptr || m_pOperation == nullptr)
        {
            return CV_E_FAILED;
        }
        return (m_pObject->*m_pOperation)();
    }

private:
    T* m_pObject;
    Operation m_pOperation;
};
