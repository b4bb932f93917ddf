#pragma once
// The engine's day-time clock of a level, a component on one of its actors. Headless, nothing is lit
// by it: the game finds the clock's actors by this component.

#include "Corvane/GameServices/Component.h"

namespace Corvane
{

class QelTime : public GameServices::Component
{
public:
    explicit QelTime(GameServices::Actor& oOwner) : Component(oOwner) {}

    const Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(QelTime); }
    void RegisterMyStaticMember() override;

    static const Core::TYPE_INFO* GetStaticTypeInfo();
};

} // namespace Corvane
