#pragma once
// The engine's camera-animation component: a camera shot a level plays (the race intro, showroom views).
// Headless an animation is a timed shot: while it plays it puts camera 0's graphics camera at its actor's
// world placement, and after its duration of game time it stops by itself and runs its end callback once;
// a paused animation holds its time and leaves the camera alone. Owned by its actor; runs in Manage. Its
// class table in Lua carries the camera-animation functions besides the component ones, and level scripts
// reach the level's animations by actor name through the global table "QelCamAnim".

#include "Corvane/Core/CallbackBase.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/Component.h"

namespace Corvane
{

class QelCamAnim : public GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(QelCamAnim, GameServices::Component);

public:
    using Component::Component;
    static void RegisterScriptFunction(lua_State* pLua);
    // The global table "QelCamAnim" of the level scripts: Play(name), Pause(name) and UnPause(name) act on
    // the animation of the actor of that name and return whether there is one.
    static void RegisterLevelFunctions(lua_State* pLua);

    int PostObjectInit(Game::GameContext& oContext) override;
    int Manage(Game::GameContext& oContext) override;

    // Plays from the start, also when it is playing already.
    void Play();
    // Stops at once, without the end callback.
    void StopAnim();
    // Holds a playing animation where it is until UnPause; Play and StopAnim end the pause too.
    void Pause();
    void UnPause();
    bool IsPlaying() const { return m_bPlaying; }
    bool IsPaused() const { return m_bPaused; }
    // Replaces the callback run when the animation ends by itself; null for none.
    void SetEndCallback(Core::StrongPtr<Core::CallbackBase> pCallback)
    {
        m_pEndCallback = std::move(pCallback);
    }
    // Seconds of game time.
    float GetDuration() const { return m_fDuration; }
    float GetPlayedTime() const { return m_fPlayed; }
    // The shot's clock in frames (30 a second); setting it moves a playing or paused animation there, a
    // position past the end ending it at its next step.
    double GetFramePosition() const;
    void SetFramePosition(double dFrame);
    // The shot's field of view, in degrees.
    float GetFov() const { return m_fFov; }

private:
    void ShowShot() const;

    float m_fDuration = 5.0f; // seconds of game time the animation plays
    float m_fFov = 60.0f;     // degrees
    float m_fPlayed = 0.0f;   // seconds played so far
    bool m_bPlaying = false;
    bool m_bPaused = false;
    Core::StrongPtr<Core::CallbackBase> m_pEndCallback;
};

} // namespace Corvane
