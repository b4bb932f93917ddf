#pragma once
// The game's race rules: race modes, in-race menus and statistics on top of the framework's rules. One
// per race level, on the actor "Race", owned by it; runs in Manage.

#include "Common/Racing/RcRace.h"

class GwRace : public RcRace
{
public:
    GwRace(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(GwRace); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();
};
