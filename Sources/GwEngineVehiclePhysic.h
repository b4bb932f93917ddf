#pragma once
// The truck's vehicle physics: the general vehicle physics with the truck's own after-physics step
// (ground alignment, wall-ride lean, grip and damping; AfterPhysicsStep slot). On the truck actor.

#include "Common/Racing/RcEngineVehiclePhysic.h"

class GwEngineVehiclePhysic : public RcEngineVehiclePhysic
{
public:
    GwEngineVehiclePhysic(Corvane::GameServices::Actor& oOwner,
                          const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(GwEngineVehiclePhysic); }
    void RegisterMyStaticMember() override;

    float GetMaxIncline() const { return m_fMaxIncline; }
    void SetMaxIncline(const float& fDegrees) { m_fMaxIncline = fDegrees; }

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

    float m_fMaxIncline = 30.0f; // degrees: the largest lean the roll spring aims at
};
