#pragma once
// A camera animation of the showroom's camera tour. Played to its end it hands the tour on to the next shot,
// the last to the first. The showroom keeps where it stood when the view went to the orbit camera, and
// resumes it there when the view comes back. Owned by its actor; runs in the camera animation's frame
// slots; its editor properties are the camera animation's.

#include "Corvane/Qel/QelCamAnim.h"

class HvCamAnim : public Corvane::QelCamAnim
{
    CV_COMPONENT_RECORD(HvCamAnim, Corvane::QelCamAnim);

public:
    HvCamAnim(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // The camera animation's own set-up, then its end hands the tour on (PlayNextCamAnim).
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // The showroom, when there is one, plays the tour's next shot.
    static void PlayNextCamAnim();

    // Keeps the clock's frame position, to resume from.
    void SaveFramePosition() { m_dSavedFramePosition = GetFramePosition(); }
    double GetSavedFramePosition() const { return m_dSavedFramePosition; }
    // Plays again from the kept frame position.
    void Resume();

private:
    double m_dSavedFramePosition = 0.0;
};
