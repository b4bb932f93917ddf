/*
 * Keeps the active fixed camera in one static pointer. Activation takes it over, and only the
 * camera it points at can clear it, so releasing or destroying a replaced camera changes nothing.
 */
#include "Corvane/Qel/QelCameraFixed.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

namespace Corvane
{

QelCameraFixed* QelCameraFixed::s_pActive = nullptr;

QelCameraFixed::~QelCameraFixed()
{
    Release(false);
}

void QelCameraFixed::Activate(bool)
{
    s_pActive = this;
}

void QelCameraFixed::Release(bool)
{
    if (s_pActive == this)
    {
        s_pActive = nullptr;
    }
}

void QelCameraFixed::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<float>("Fov", &QelCameraFixed::m_fFov));
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Target", &QelCameraFixed::m_oTarget));
}

} // namespace Corvane
