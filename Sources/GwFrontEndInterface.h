#pragma once
// What the engine Lua table asks of the front-end controller of the menu level. The controller implements
// it and registers itself while the menu level is loaded; otherwise the Lua function does nothing.

class GwFrontEndInterface
{
public:
    GwFrontEndInterface() = default;
    GwFrontEndInterface(const GwFrontEndInterface&) = delete;
    GwFrontEndInterface& operator=(const GwFrontEndInterface&) = delete;
    // Unregisters itself when it is the registered one.
    virtual ~GwFrontEndInterface();

    static GwFrontEndInterface* GetInstance();
    static void SetInstance(GwFrontEndInterface* pInstance);

    virtual void OpenLeaderboards() = 0;
};
