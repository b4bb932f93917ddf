#pragma once
// A view rigidly attached to the player's truck (modes 2 to 6: "Rear", "Left", "Right", "Front", "Up"):
// the eye and the point looked at sit at fixed spherical coordinates around an anchor in the truck's
// frame. Built by the camera-mode manager from an RcViewCamera, owned by the manager.

#include "Common/Racing/Camera/RcCameraMode.h"
#include "Corvane/Math/Angles.h"

// A point around an anchor, in the truck's frame (forward -Y, up Z): at fDistance metres, turned by fYaw
// radians around the up axis (0 ahead of the truck, pi behind it) and fPitch radians from the up axis
// (0 straight above, pi/2 level with the anchor).
struct SphericalPoint
{
    float m_fDistance = 0.0f;
    float m_fYaw = 0.0f;
    float m_fPitch = 0.0f;

    // In the truck's frame, relative to the anchor.
    Corvane::Math::Vector3 ToVector() const;
};

class RcViewCameraMode : public RcCameraMode
{
public:
    RcViewCameraMode(Corvane::Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer);

    // The automatic camera's cycle of the five views: a view at random to begin with, then the next one,
    // the last ("Up") followed by the first ("Rear").
    static int PickRandomView();
    static int GetNextView(int iView);

    int Update(Corvane::QelCamera& oCamera) override;

    const SphericalPoint& GetLook() const { return m_oLook; }
    void SetLook(const SphericalPoint& oLook) { m_oLook = oLook; }
    const SphericalPoint& GetEyePlacement() const { return m_oEye; }
    void SetEyePlacement(const SphericalPoint& oEye) { m_oEye = oEye; }
    // The anchor, in the truck's frame.
    const Corvane::Math::Vector3& GetOffset() const { return m_vOffset; }
    void SetOffset(const Corvane::Math::Vector3& vOffset) { m_vOffset = vOffset; }

private:
    SphericalPoint m_oLook{8.0f, 0.0f, 0.785398163f}; // where the camera looks, around the anchor
    SphericalPoint m_oEye{2.0f, Corvane::Math::PI,
                          0.25f * Corvane::Math::PI}; // where the eye sits, around the anchor
    Corvane::Math::Vector3 m_vOffset;
};
