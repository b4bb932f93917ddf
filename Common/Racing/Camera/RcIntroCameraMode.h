#pragma once
// The intro camera (mode 0, "Intro") of a level without an intro camera animation: the chase camera's
// springs framing a virtual target that travels along the level's intro path at a fixed speed, hugging
// the ground under it, its pose smoothed. Owned by the camera-mode manager, which builds one per camera
// along the intro path.

#include "Common/Racing/Camera/RcSpringCameraMode.h"
#include "Common/Racing/Helpers/MatrixSmoother.h"
#include "Common/Racing/Helpers/SmoothedValue.h"
#include "Common/Racing/Path/FastPath.h"
#include "Common/Racing/Path/PathCursor.h"

#include <memory>

class RcIntroCameraMode : public RcSpringCameraMode
{
public:
    RcIntroCameraMode(Corvane::Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer,
                      RcSpringCamera* pSpringCamera);

    // A new snapshot of the path actor's points; fSpeed in m/s.
    void SetPath(const Corvane::GameServices::Actor& oPath, float fSpeed);

    // The virtual target starts again 3 m along the path.
    void Enter(Corvane::QelCamera& oCamera) override;
    int Update(Corvane::QelCamera& oCamera) override;
    // The virtual target moves on along the path, on the ground under it.
    void AfterPhysicsStep(Corvane::Game::GameContext& oContext, float fStep) override;

    // The virtual target: its position, orientation, up vector and forward axis.
    Corvane::Math::Vector3 GetTargetPosition() const override { return m_vPosition; }
    Corvane::Math::Quaternion GetTargetRotation() const override { return m_qRotation; }
    Corvane::Math::Vector3 GetUpVector() const override { return m_vTargetUp; }
    Corvane::Math::Vector3 GetHeading() const override;

    const FastPath* GetPath() const { return m_pPath.get(); }
    float GetSpeed() const { return m_fSpeed; }

private:
    // The ground normal under the virtual target's last pose; vUp when nothing is below.
    static Corvane::Math::Vector3 FindGroundNormal(const Corvane::Math::Vector3& vPosition,
                                                   const Corvane::Math::Vector3& vUp);
    // Where the pose smoother goes next: along the path, on the ground of normal vNormal.
    Corvane::Math::Matrix34 GetGoalPose(const Corvane::Math::Vector3& vNormal, float fStep);

    std::unique_ptr<FastPath> m_pPath;
    float m_fSpeed = 0.0f;        // m/s
    PathCursor m_oTrailingCursor; // where the virtual target is
    PathCursor m_oLeadingCursor;  // 3 m further along the path
    Corvane::Math::Vector3 m_vPosition;
    Corvane::Math::Quaternion m_qRotation;
    Corvane::Math::Vector3 m_vTargetUp{0.0f, 0.0f, 1.0f}; // the smoothed ground normal
    MatrixSmoother m_oPoseSmoother;
    SmoothedValue m_oUpSmoother;
};
