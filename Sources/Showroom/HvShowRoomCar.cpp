/*
 * Looks up the parts of a presented car once, in Init, and keeps plain pointers to them, through
 * which the other methods then switch the lights and set the paint. Those methods skip parts that
 * are null, so on a record that was never filled they do nothing. The paint methods treat the
 * car's own interpolator and its child's as a pair, each keeping its own index.
 */
#include "Sources/Showroom/HvShowRoomCar.h"

#include "Common/Racing/Garage/RcAnimationOnButton.h"
#include "Common/Racing/Garage/RcMaterialInterpolator.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/LensFlare.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/Qel/QelUtils.h"
#include "Sources/Showroom/HvShowRoomVehicle.h"

#include <cstdio>
#include <memory>
#include <string_view>

using namespace Corvane;

namespace
{

constexpr int s_iMissing = 0x10000;
constexpr char s_szSpotlight[] = "SpotLight_Map";

// Gives back the failure code, so that Init can report and fail in one statement.
int ReportMissing(const GameServices::Actor& oActor, const char* szPart)
{
    std::fprintf(stderr, "showroom: the car \"%s\" has no %s\n", oActor.GetName().c_str(), szPart);
    return s_iMissing;
}

} // namespace

int HvShowRoomCar::Init(GameServices::Actor* pActor, bool bWithChildInterpolator)
{
    // Fails without a message, as there is no actor to name; the record keeps what it had.
    if (pActor == nullptr)
    {
        return s_iMissing;
    }
    // The members are filled before they are checked, so a failed Init leaves a partly filled
    // record.
    m_pActor = pActor;
    m_pCapsule = pActor->GetComponent<HvShowRoomVehicle>();
    m_pInterpolator = pActor->GetComponent<RcMaterialInterpolator>();
    m_pButtonAnimation = pActor->GetComponent<RcAnimationOnButton>();
    if (m_pCapsule == nullptr || m_pInterpolator == nullptr || m_pButtonAnimation == nullptr)
    {
        return ReportMissing(*pActor, "capsule, paint interpolator or button animation");
    }
    // Without this reset a second Init would list the flares twice and could keep the previous
    // actor's mesh.
    m_vLensFlares.clear();
    m_pSpotlightMesh = nullptr;
    m_pChildInterpolator = nullptr;
    for (const std::unique_ptr<GameServices::Actor>& pChild : pActor->GetChildren())
    {
        if (auto* pFlare = pChild->GetComponent<GameServices::LensFlare>())
        {
            m_vLensFlares.push_back(pFlare);
        }
        auto* pMesh = pChild->GetComponent<GameServices::Mesh>();
        // The loop goes on after a match to gather the remaining flares, so of several matching
        // children the last one counts.
        if (pMesh != nullptr && std::string_view(pChild->GetName().c_str()) == s_szSpotlight)
        {
            m_pSpotlightMesh = pMesh;
        }
        if (bWithChildInterpolator && m_pChildInterpolator == nullptr)
        {
            m_pChildInterpolator = pChild->GetComponent<RcMaterialInterpolator>();
        }
    }
    if (m_pSpotlightMesh == nullptr)
    {
        return ReportMissing(*pActor, "\"SpotLight_Map\" mesh");
    }
    if (bWithChildInterpolator && m_pChildInterpolator == nullptr)
    {
        return ReportMissing(*pActor, "child with a paint interpolator");
    }
    return 0;
}

void HvShowRoomCar::SetLights(bool bOn) const
{
    for (GameServices::LensFlare* pFlare : m_vLensFlares)
    {
        pFlare->EnableLensFlare(bOn);
    }
    if (m_pSpotlightMesh != nullptr)
    {
        QelUtils::SetModelVisible(m_pSpotlightMesh->GetNode(), bOn);
    }
}

void HvShowRoomCar::SetPaintAtOnce(std::uint32_t uIndex) const
{
    for (RcMaterialInterpolator* pInterpolator : {m_pInterpolator, m_pChildInterpolator})
    {
        if (pInterpolator != nullptr)
        {
            pInterpolator->SetMaterialIndex(uIndex);
        }
    }
}

void HvShowRoomCar::BlendPaintTo(std::uint32_t uIndex) const
{
    // The index is checked against each list separately: with 6 and 4 materials, index 4 blends
    // the first and leaves the second as it is.
    for (RcMaterialInterpolator* pInterpolator : {m_pInterpolator, m_pChildInterpolator})
    {
        if (pInterpolator != nullptr && uIndex < pInterpolator->GetMaterialCount())
        {
            pInterpolator->SetCurrentIndex(uIndex);
        }
    }
}

void HvShowRoomCar::ReapplyPaint() const
{
    for (RcMaterialInterpolator* pInterpolator : {m_pInterpolator, m_pChildInterpolator})
    {
        if (pInterpolator != nullptr)
        {
            pInterpolator->SetMaterialIndex(pInterpolator->GetMaterialIndex());
        }
    }
}

bool HvShowRoomCar::IsOwnInterpolator(const RcMaterialInterpolator* pInterpolator) const
{
    // A car without a child interpolator holds null there, which a null argument would otherwise
    // match.
    return pInterpolator != nullptr &&
           (pInterpolator == m_pInterpolator || pInterpolator == m_pChildInterpolator);
}
