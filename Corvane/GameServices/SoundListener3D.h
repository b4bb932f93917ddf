#pragma once
// The engine's 3D sound listener: the ears of one local player, placed where that player's camera is.
// Sounds are heard from the enabled listeners only. Headless the listener keeps its last placement for
// tests. A component of the actor whose sounds belong to the player (the player's truck), owned by it; no
// frame slot of its own: the player's camera places it every frame.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Matrix34.h"

namespace Corvane::GameServices
{

class SoundListener3D : public Component
{
    CV_COMPONENT_RECORD(SoundListener3D, Component);

public:
    using Component::Component;

    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    // The local player whose ears these are.
    int GetListenerIndex() const { return m_iListenerIndex; }
    void SetListenerIndex(int iIndex) { m_iListenerIndex = iIndex; }

    // Puts the ears at the placement of a camera matrix (world space, the eye at its translation, looking
    // along -Z); bFromCamera says the matrix is a camera's.
    virtual void Place(const Math::Matrix34& oMatrix, bool bFromCamera);
    const Math::Matrix34& GetPlacement() const { return m_oPlacement; }
    int GetPlacementCount() const { return m_iPlacements; }

private:
    bool m_bEnabled = false;
    int m_iListenerIndex = 0;
    Math::Matrix34 m_oPlacement; // world
    int m_iPlacements = 0;       // placements since the listener was made
};

} // namespace Corvane::GameServices
