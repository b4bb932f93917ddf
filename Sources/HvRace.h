#pragma once
// The race rules of the showroom's test drive on its fixed circuit. Owned by the test-drive
// level's race actor; runs in no frame slot; its editor properties are its ancestors'.

#include "Sources/GwRace.h"

class HvRace : public GwRace
{
public:
    HvRace(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(HvRace); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
