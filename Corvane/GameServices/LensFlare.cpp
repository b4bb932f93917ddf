/*
 * Maps the level's member names to the component's fields and, in PostObjectInit, builds the flare
 * from them. The fields must be filled before that call, since their values are copied into the
 * instance there and later changes to the fields do not reach it.
 */
#include "Corvane/GameServices/LensFlare.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/Game/Renderer.h"

namespace Corvane::GameServices
{

namespace
{

constexpr float RADIANS_PER_DEGREE = 0.0174533f;

} // namespace

void LensFlare::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<std::string>("Artefacts", &LensFlare::m_sArtefacts));
    pMap->Add(new Core::FieldMember<float>("Intensity", &LensFlare::m_fIntensity));
    pMap->Add(new Core::FieldMember<Math::Color>("User color", &LensFlare::m_oUserColor));
    pMap->Add(new Core::FieldMember<float>("Offset", &LensFlare::m_fOffset));
    pMap->Add(new Core::FieldMember<float>("Visible angle", &LensFlare::m_fVisibleAngle));
}

int LensFlare::PostObjectInit(Game::GameContext& oContext)
{
    // Dropped first, so a repeated call that finds no artefacts or fails leaves no earlier flare
    // behind.
    m_pFlare.reset();
    if (m_sArtefacts.empty())
    {
        return 0;
    }
    m_pFlare = oContext.GetRenderer()->GetLensFlareManager()->CreateInstance(Core::VirtualPath(m_sArtefacts));
    if (!CV_TEST(m_pFlare != nullptr))
    {
        return 0;
    }
    m_pFlare->m_fIntensity = m_fIntensity;
    m_pFlare->m_vUserColor = Math::Vector4(m_oUserColor.r, m_oUserColor.g, m_oUserColor.b, m_oUserColor.a);
    m_pFlare->m_fOffset = m_fOffset;
    // The level gives degrees and the instance takes radians: the default 90 becomes about 1.5708.
    m_pFlare->m_fVisibleAngle = m_fVisibleAngle * RADIANS_PER_DEGREE;
    return 0;
}

} // namespace Corvane::GameServices
