#pragma once
// Runs a garage scene: the orbit camera around the presented truck, the cuts between the garage's
// fixed cameras and the 3D HUD items. One per garage level, owned by its actor; runs in Manage.
// Built so far: the orbit camera, made and put on camera 0 when the level starts.

#include "Common/Racing/RcOrbitCameraMode.h"
#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Vector3.h"

#include <memory>

class RcGarageManager : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcGarageManager, Corvane::GameServices::Component);

public:
    RcGarageManager(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // The orbit camera leaves camera 0 with its bodies.
    ~RcGarageManager() override;

    // Makes the orbit camera's bodies and makes it camera 0's current mode. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Destroys the orbit camera's bodies and takes it off camera 0. 0.
    int Stop(Corvane::Game::GameContext& oContext) override;

    // Null when the mode could not be made.
    RcOrbitCameraMode* GetOrbitMode() const { return m_pOrbitMode.get(); }

    // The orbit mode's values; without an orbit mode they read 0 and writes are dropped.
    float GetOrbitMaxDistance() const;
    void SetOrbitMaxDistance(const float& fDistance);
    float GetOrbitStartTargetHeight() const;
    void SetOrbitStartTargetHeight(const float& fHeight);
    Corvane::Math::Vector3 GetOrbitStartPosition() const;
    void SetOrbitStartPosition(const Corvane::Math::Vector3& vPosition);

private:
    std::unique_ptr<RcOrbitCameraMode> m_pOrbitMode; // the orbit camera mode, owned
    Corvane::Core::EntityProperty m_Hud;             // the HUD container shown and hidden with the items
};
