/*
 * Resolves a link's id through the object factory, without a look-up for 0.
 */
#include "Corvane/Core/EntityProperty.h"

#include "Corvane/GameServices/ObjectFactory.h"

namespace Corvane::Core
{

GameServices::Actor* EntityProperty::GetActor() const
{
    return m_uUID == 0 ? nullptr : GameServices::ObjectFactory::GetActorByUID(m_uUID);
}

} // namespace Corvane::Core
