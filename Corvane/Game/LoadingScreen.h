#pragma once
// The screen the engine shows while a level loads. A game makes its own in its loading-screen hook and
// hands it to the engine object, which owns it until shut-down. Headless: nothing is shown.

namespace Corvane::Game
{

class GameEngine;

class LoadingScreen
{
public:
    LoadingScreen() = default;
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;
    virtual ~LoadingScreen() = default;

    // Binds the screen to the engine object it serves; 0.
    virtual int Create(GameEngine* pEngine);
    GameEngine* GetEngine() const { return m_pEngine; }

private:
    GameEngine* m_pEngine = nullptr;
};

} // namespace Corvane::Game
