#pragma once
// One point of a value path: the number carried at this point; in the editor it can keep itself on
// the ground. Owned by the point actor; runs in PostManage (editor only).

#include "Corvane/GameServices/Component.h"

class RcFastValuePathComp : public Corvane::GameServices::Component
{
public:
    RcFastValuePathComp(Corvane::GameServices::Actor& oOwner,
                        const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcFastValuePathComp); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

private:
    float m_fValue = 0.0f;     // the number at this point (-1 on a progress path: no respawn point here)
    bool m_bGroundSnap = true; // editor: keep the point on the ground
};
