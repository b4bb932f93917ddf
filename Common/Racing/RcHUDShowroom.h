#pragma once
// A selectable item of a garage or showroom scene: the camera animation the scene plays when the
// garage manager selects the item. Owned by the item's actor; runs in no frame slot.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"

class RcHUDShowroom : public Corvane::GameServices::Component
{
public:
    RcHUDShowroom(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcHUDShowroom); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

private:
    Corvane::Core::EntityProperty m_oCamAnim; // the actor whose camera animation the item plays
};
