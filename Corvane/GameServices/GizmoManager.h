#pragma once
// The editor's gizmos: shapes drawn in the scene over the level to show what components do (a gate's
// direction, a start position's box). Headless: each call is kept as a record that tests read; the frame
// loop clears the records when a frame begins, so they hold what the current frame drew. Main thread only.

#include "Corvane/Graphics/Color32.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector3.h"

#include <vector>

namespace Corvane::GameServices
{

class GizmoManager
{
public:
    // A cone with its apex at the position, opening along the direction, world space.
    struct Cone
    {
        Math::Vector3 m_vPosition;
        Math::Vector3 m_vDirection; // unit
        float m_fAngle = 0.0f;      // radians: the half angle at the apex
        float m_fLength = 0.0f;     // metres
        Graphics::Color32 m_oColor;
        int m_iSlices = 0; // the drawing's detail around the axis
        int m_iStacks = 0; // and along it
    };

    // A box with its half extents along the axes of its pose, world space.
    struct Box
    {
        Math::Matrix34 m_oPose;
        Math::Vector3 m_vHalfExtents; // metres
        Graphics::Color32 m_oColor;
    };

    static void AddCone(const Math::Vector3& vPosition, const Math::Vector3& vDirection, float fAngle,
                        float fLength, const Graphics::Color32& oColor, int iSlices, int iStacks);
    static void AddBox(const Math::Matrix34& oPose, const Math::Vector3& vHalfExtents,
                       const Graphics::Color32& oColor);

    static const std::vector<Cone>& GetCones();
    static const std::vector<Box>& GetBoxes();
    // Called by the frame loop when a frame begins.
    static void ClearFrame();
};

} // namespace Corvane::GameServices
