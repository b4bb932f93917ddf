#pragma once
// The session's message boxes, each in its box slot: the wait box in slot 1 ("NetworkWaiting"), progress
// boxes in slot 2, error boxes in slot 3. A box shown in a slot replaces the one there; hiding acts only
// when the engine's message-box manager is there. Each box shown is logged as "network: box <slot> <name>".
// Used by the session manager and the room services; main thread.

#include "Corvane/Core/CallbackBase.h"
#include "Corvane/Core/StrongPtr.h"

#include <string>

class NetworkBoxes
{
public:
    using Callback = Corvane::Core::StrongPtr<Corvane::Core::CallbackBase>;

    static constexpr int s_iWaitSlot = 1;
    static constexpr int s_iProgressSlot = 2;
    static constexpr int s_iErrorSlot = 3;

    // For the input manager's current device; either callback may be null.
    static void Show(int iSlot, const std::string& sName, Callback pValidate = nullptr,
                     Callback pCancel = nullptr);
    static void Hide(int iSlot);
    static void HideAll();
    static bool IsShown(int iSlot);
};
