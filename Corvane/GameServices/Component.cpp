#include "Corvane/GameServices/Component.h"

#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"

namespace Corvane::GameServices
{

Component::Component(Actor& oOwner) : m_oOwner(oOwner) {}

Component::~Component()
{
    if (Level* pLevel = m_oOwner.GetLevel())
    {
        pLevel->RemoveFromSlots(*this);
    }
}

const Core::TYPE_INFO* Component::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("Component", nullptr, nullptr, 0);
    return &s_oRecord;
}

void Component::RegisterMyStaticMember()
{
    GetStaticTypeInfo();
}

void Component::RegisterCallback(int iCallback)
{
    if (iCallback < 0 || iCallback >= E_CALLBACK_COUNT || HasCallback(iCallback))
    {
        return;
    }
    m_uCallbacks |= 1u << iCallback;
    Level* pLevel = m_oOwner.GetLevel();
    if (m_bStarted && pLevel)
    {
        pLevel->AddToSlot(iCallback, *this);
    }
}

bool Component::HasCallback(int iCallback) const
{
    return iCallback >= 0 && iCallback < E_CALLBACK_COUNT && (m_uCallbacks & (1u << iCallback)) != 0;
}

} // namespace Corvane::GameServices
