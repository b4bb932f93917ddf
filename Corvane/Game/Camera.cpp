/*
 * Turns the actor pointers a camera is given into unique ids, with 0 for a null pointer.
 */
#include "Corvane/Game/Camera.h"

#include "Corvane/GameServices/Actor.h"

namespace Corvane::Game
{

void Camera::SetTarget(GameServices::Actor* pTarget)
{
    m_oTarget.SetUID(pTarget ? pTarget->GetUID() : 0);
}

void Camera::SetViewObject(GameServices::Actor* pObject)
{
    m_oViewObject.SetUID(pObject ? pObject->GetUID() : 0);
}

} // namespace Corvane::Game
