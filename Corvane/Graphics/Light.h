#pragma once
// A dynamic light of the scene: an omni light (a sphere of light around its position) or a spot light (a
// cone along its local -Z axis), placed in the frame of the node it is linked to. Headless: its values are
// state that tests read, nothing is lit. Owned by whoever made it; main thread only.

#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector4.h"

namespace Corvane::Graphics
{

class GraphNode;

struct Light
{
    enum Kind
    {
        E_LIGHT_OMNI,
        E_LIGHT_SPOT
    };

    Kind m_eKind = E_LIGHT_OMNI;
    Math::Vector4 m_vColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fIntensity = 1.0f;
    float m_fFarStart = 0.0f;   // m: full light up to here, fading out to the far end
    float m_fFarEnd = 10.0f;    // m
    float m_fInnerAngle = 0.0f; // radians, spot lights only: the full cone, then the fading one
    float m_fOuterAngle = 0.0f;
    bool m_bCastShadows = false;
    GraphNode* m_pParent = nullptr; // the node it moves with; null for the world
    Math::Matrix34 m_oLocalMatrix;  // in the parent's frame
};

} // namespace Corvane::Graphics
