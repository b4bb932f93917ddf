/*
 * Offers a spot light's settings as level properties and copies them into the graphics light. The
 * copy is made in PostObjectInit, so the properties have to be loaded before it runs; a later
 * change to them does not reach the light by itself.
 */
#include "Corvane/GameServices/SpotLight.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"

namespace Corvane::GameServices
{

namespace
{

constexpr float RADIANS_PER_DEGREE = 0.0174533f;

} // namespace

void SpotLight::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Math::Color>("Color", &SpotLight::m_oColor));
    pMap->Add(new Core::FieldMember<float>("Intensity", &SpotLight::m_fIntensity));
    pMap->Add(new Core::FieldMember<float>("Far start", &SpotLight::m_fFarStart));
    pMap->Add(new Core::FieldMember<float>("Far end", &SpotLight::m_fFarEnd));
    pMap->Add(new Core::FieldMember<float>("Inner angle", &SpotLight::m_fInnerAngle));
    pMap->Add(new Core::FieldMember<float>("Outer angle", &SpotLight::m_fOuterAngle));
    pMap->Add(new Core::FieldMember<bool>("Cast shadows", &SpotLight::m_bCastShadows));
}

int SpotLight::PostObjectInit(Game::GameContext&)
{
    m_oLight.m_eKind = Graphics::Light::E_LIGHT_SPOT;
    m_oLight.m_vColor = Math::Vector4(m_oColor.r, m_oColor.g, m_oColor.b, m_oColor.a);
    m_oLight.m_fIntensity = m_fIntensity;
    m_oLight.m_fFarStart = m_fFarStart;
    m_oLight.m_fFarEnd = m_fFarEnd;
    // Properties hold degrees, the light radians: the default 20 becomes about 0.349 and 30 about
    // 0.524.
    m_oLight.m_fInnerAngle = m_fInnerAngle * RADIANS_PER_DEGREE;
    m_oLight.m_fOuterAngle = m_fOuterAngle * RADIANS_PER_DEGREE;
    m_oLight.m_bCastShadows = m_bCastShadows;
    // The light takes its place and direction from this node, so it follows the actor.
    m_oLight.m_pParent = GetOwner().GetNode();
    return 0;
}

} // namespace Corvane::GameServices
