#pragma once
// Runs a garage scene: the orbit camera around the presented truck and the scene's HUD items.
// One per garage level, owned by its actor; runs in no frame slot. The orbit properties live in
// the orbit camera mode it owns.

#include "Common/Racing/RcOrbitCameraMode.h"
#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Vector3.h"

#include <memory>

class RcGarageManager : public Corvane::GameServices::Component
{
public:
    RcGarageManager(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcGarageManager); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

    float GetOrbitMaxDistance() const { return m_pOrbitMode->GetMaxDistance(); }
    void SetOrbitMaxDistance(float fDistance) { m_pOrbitMode->SetMaxDistance(fDistance); }
    float GetOrbitStartTargetHeight() const { return m_pOrbitMode->GetTargetHeight(); }
    void SetOrbitStartTargetHeight(float fHeight) { m_pOrbitMode->SetTargetHeight(fHeight); }
    Corvane::Math::Vector3 GetOrbitStartPosition() const { return m_pOrbitMode->GetStartPosition(); }
    void SetOrbitStartPosition(const Corvane::Math::Vector3& vPosition)
    {
        m_pOrbitMode->SetStartPosition(vPosition);
    }

private:
    std::unique_ptr<RcOrbitCameraMode> m_pOrbitMode;
    Corvane::Core::EntityProperty m_oHud; // the HUD container shown and hidden with the items
};
