#pragma once
// The engine's animation component: an actor's keyed animation (a door that opens, a bonnet that lifts),
// its "Animation" file (Graphics/AnimationGeneric.h) read when the level is set up. Headless an animation
// is its clock: while it plays, its time moves by the frame time times its playback speed (backwards when
// the speed is negative) and holds at either end; it plays from the level's start. Owned by its actor;
// runs in Manage.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/ResourceProperties.h"

namespace Corvane::GameServices
{

class Animation : public Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(Animation, Component);

public:
    using Component::Component;

    // Reads the animation file: its length, or 0 without a file, and for a file missing or refused (a data
    // check names it); the animation then holds at its start.
    int PostObjectInit(Game::GameContext& oContext) override;
    int Manage(Game::GameContext& oContext) override;
    // Seconds, the file's.
    float GetLength() const { return m_fLength; }
    // Seconds from the start, held within 0 and the length.
    float GetTime() const { return m_fTime; }
    void SetOffsetedTime(float fTime);
    // Playing at any speed other than 0 sets the play flag; 0 stops the animation where it is.
    void SetPlaybackSpeed(float fSpeed);
    float GetPlaybackSpeed() const { return m_fSpeed; }
    bool IsPlaying() const { return m_bPlaying; }

private:
    Graphics::AnimationResource m_oAnimation;
    float m_fLength = 0.0f; // seconds, from the file
    float m_fTime = 0.0f;   // seconds from the start
    float m_fSpeed = 1.0f;  // rate; negative plays backwards
    bool m_bPlaying = true;
};

} // namespace Corvane::GameServices
