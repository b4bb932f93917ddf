#pragma once
// Makes an actor a path: its child actors, in child order, are the points, of which readers take a
// snapshot. Owned by the path actor; runs in Manage (debug drawing).

#include "Corvane/GameServices/Component.h"

class RcFastPathComp : public Corvane::GameServices::Component
{
public:
    RcFastPathComp(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcFastPathComp); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

private:
    bool m_bLoop = false;      // the path is closed: after the last point it goes on at the first
    bool m_bDebugDraw = false; // draw the path every frame
};
