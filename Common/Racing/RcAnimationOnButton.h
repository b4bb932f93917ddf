#pragma once
// Plays the animations of its actor's tree on a button press (optionally back and forth) in a
// garage or showroom scene. Owned by its actor; runs in no frame slot.

#include "Corvane/GameServices/Component.h"

class RcAnimationOnButton : public Corvane::GameServices::Component
{
public:
    RcAnimationOnButton(Corvane::GameServices::Actor& oOwner,
                        const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcAnimationOnButton); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

private:
    float m_fSpeed = 1.0f;    // playback rate; its sign is the direction of the next start
    bool m_bReverse = false;  // each start flips the direction
    bool m_bUseButton = true; // the button starts the animations
};
