#pragma once
// The race's progress path: a graph of sections from the start/finish line, from which every racer's
// distance left to the end of the lap and of the race is computed. One per race level, owned by its
// actor; runs in Manage.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"

class RcMultiPath : public Corvane::GameServices::Component
{
public:
    RcMultiPath(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcMultiPath); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

private:
    Corvane::Core::EntityProperty
        m_oFirstSection;       // the section (RcMultiPathSection) at the start/finish line
    bool m_bValuePath = false; // the sections are value paths: respawn points are updated
    bool m_bDebugDraw = false; // editor toggle
};
