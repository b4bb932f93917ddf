#pragma once
// The screen the engine shows while a level loads. A game makes its own in its loading-screen hook and
// hands it to the engine object, which owns it until shut-down. The engine drives it around every level
// change: Start before the old level goes, Update (the frame time without its time factor) at least once
// while the change lasts, Stop once the new level is in. Its nodes hang under a HUD root of its own
// ("LOADING_SCREEN"), shown from Start to Stop. Headless: nothing is drawn.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/HudNode.h"

namespace Corvane::Game
{

class GameEngine;

class LoadingScreen
{
public:
    LoadingScreen() = default;
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;
    virtual ~LoadingScreen();

    // Binds the screen to the engine object it serves and makes its root, hidden; 0.
    virtual int Create(GameEngine* pEngine);
    // A load begins: the root is shown. The argument is the engine's and says nothing here.
    virtual void Start(int iArgument);
    // One frame of the load.
    virtual void Update(float fFrameTime);
    // The load is over: the root is hidden.
    virtual void Stop();

    GameEngine* GetEngine() const { return m_pEngine; }
    // Null before Create.
    Graphics::HudNode* GetRoot() const { return m_pRoot.Get(); }

private:
    GameEngine* m_pEngine = nullptr;
    Core::StrongPtr<Graphics::HudNode> m_pRoot;
};

} // namespace Corvane::Game
