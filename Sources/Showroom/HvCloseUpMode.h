#pragma once
// What the three camera modes of the test drive share: a close-up state on top of a framework mode. Enter
// allows the close-up and looks up its sounds; after the base's update the close-up works on the mode's
// matrix around its target car; the mode's exit ends a close-up at once. Owned, as its base, by the
// camera-mode manager.

#include "Common/Racing/Camera/RcCameraMode.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Qel/QelCamera.h"
#include "Sources/Showroom/HvCloseUpState.h"

#include <cstdint>

template <class Base> class HvCloseUpMode : public Base
{
public:
    static constexpr float s_fNear = 0.1f;              // m
    static constexpr float s_fFar = 10000.0f;           // m
    static constexpr float s_fFieldOfView = 1.2217305f; // 70 degrees

    template <class... Args> explicit HvCloseUpMode(Args&&... args) : Base(std::forward<Args>(args)...)
    {
        this->m_fNear = s_fNear;
        this->m_fFar = s_fFar;
    }

    void Exit(Corvane::QelCamera& oCamera) override
    {
        m_oCloseUp.Cancel();
        Base::Exit(oCamera);
    }

    HvCloseUpState& GetCloseUp() { return m_oCloseUp; }
    const HvCloseUpState& GetCloseUp() const { return m_oCloseUp; }

protected:
    // For the modes that take over from the camera as it stands: the matrix where the camera is, the base's
    // entry, the view centred when this mode became the camera's, then the close-up allowed.
    void EnterFromCamera(Corvane::QelCamera& oCamera)
    {
        if (const Corvane::QelCameraMode* pCurrent = oCamera.GetCurrentMode())
        {
            this->m_oMatrix = pCurrent->GetMatrix();
        }
        Base::Enter(oCamera);
        if (oCamera.GetCurrentMode() == this)
        {
            this->CenterView(oCamera);
        }
        EnableCloseUp();
    }
    // The base's update, then the close-up when the base did not fail.
    int UpdateWithCloseUp(Corvane::QelCamera& oCamera)
    {
        const int iResult = Base::Update(oCamera);
        if (iResult == 0)
        {
            UpdateCloseUp();
        }
        return iResult;
    }

    void EnableCloseUp()
    {
        m_oCloseUp.m_bEnabled = true;
        m_oCloseUp.m_bSoundsPending = true;
        m_oCloseUp.LookUpSounds(this->GetTargetVehicle());
    }
    // The close-up over the mode's matrix, once the base updated it; the sounds are looked up again while
    // none were found.
    void UpdateCloseUp()
    {
        const RcVehicle* pTarget = this->GetTargetVehicle();
        if (!pTarget)
        {
            return;
        }
        m_oCloseUp.Update(this->m_oMatrix, pTarget->GetOwner().GetWorldMatrix());
        if (m_oCloseUp.m_bSoundsPending)
        {
            m_oCloseUp.LookUpSounds(pTarget);
        }
    }

    HvCloseUpState m_oCloseUp;
};
