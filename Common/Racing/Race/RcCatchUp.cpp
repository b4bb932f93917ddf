/*
 * Turns the gap in race distance between a racer and a local player into a speed factor stored on
 * the racer's vehicle. One table of rows ties the switch and the curve's points to both properties
 * and settings: PostObjectInit declares the settings, Start listens and loads them, and later
 * changes reload the values. UpdateVehicleFactor chooses the player to measure against and the
 * sign, and GetFactorAtGap reads the size off the curve.
 */
#include "Common/Racing/Race/RcCatchUp.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/NetworkManager.h"
#include "Corvane/GameServices/Actor.h"

#include <cmath>

using namespace Corvane;

namespace
{

using C = RcCatchUp;

constexpr std::size_t GROUP_NAME_LENGTH = 127; // characters the group name may take
// Caps the curve's result, whatever the settings hold: an AI factor of 0.95 counts as 0.9 and a
// negative one as 0.
constexpr float MAX_FACTOR = 0.9f;
constexpr float DISTANCE_STEP = 0.01f;
constexpr float DISTANCE_MAX = 500.0f; // m
constexpr float FACTOR_STEP = 0.01f;
constexpr float FACTOR_LIMIT = 0.99f;

// A missing engine or network manager counts as no network.
bool IsNetworkStarted()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    const Game::NetworkManager* pNetwork = pEngine ? pEngine->GetNetworkManager() : nullptr;
    return pNetwork && pNetwork->IsNetworkStarted();
}

} // namespace

RcCatchUp::RcCatchUp(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc), m_xSettings(RcSettingBinding::E_FLAG_ONE)
{
}

// In the order of the properties and of the settings' declaration: the switch (on only at 1), then per
// point its distance, factor and AI factor.
const RcSettingRow<RcCatchUp> RcCatchUp::s_aSettings[1 + 3 * s_uPointCount] = {
    {"Activate", "%s.CatchUpOn", 1.0f, 0.0f, 1.0f, &C::m_bCatchUpOn},
    {"Distance0", "%s.Distance0", DISTANCE_STEP, 0.0f, DISTANCE_MAX,
     &C::PointField<0, &C::CatchUpPoint::m_fDistance>},
    {"Factor0", "%s.Factor0", FACTOR_STEP, -FACTOR_LIMIT, FACTOR_LIMIT,
     &C::PointField<0, &C::CatchUpPoint::m_fFactor>},
    {"AIFactor0", "%s.AIFactor0", FACTOR_STEP, -FACTOR_LIMIT, FACTOR_LIMIT,
     &C::PointField<0, &C::CatchUpPoint::m_fAIFactor>},
    {"Distance1", "%s.Distance1", DISTANCE_STEP, 0.0f, DISTANCE_MAX,
     &C::PointField<1, &C::CatchUpPoint::m_fDistance>},
    {"Factor1", "%s.Factor1", FACTOR_STEP, -FACTOR_LIMIT, FACTOR_LIMIT,
     &C::PointField<1, &C::CatchUpPoint::m_fFactor>},
    {"AIFactor1", "%s.AIFactor1", FACTOR_STEP, -FACTOR_LIMIT, FACTOR_LIMIT,
     &C::PointField<1, &C::CatchUpPoint::m_fAIFactor>},
    {"Distance2", "%s.Distance2", DISTANCE_STEP, 0.0f, DISTANCE_MAX,
     &C::PointField<2, &C::CatchUpPoint::m_fDistance>},
    {"Factor2", "%s.Factor2", FACTOR_STEP, -FACTOR_LIMIT, FACTOR_LIMIT,
     &C::PointField<2, &C::CatchUpPoint::m_fFactor>},
    {"AIFactor2", "%s.AIFactor2", FACTOR_STEP, -FACTOR_LIMIT, FACTOR_LIMIT,
     &C::PointField<2, &C::CatchUpPoint::m_fAIFactor>},
    {"Distance3", "%s.Distance3", DISTANCE_STEP, 0.0f, DISTANCE_MAX,
     &C::PointField<3, &C::CatchUpPoint::m_fDistance>},
    {"Factor3", "%s.Factor3", FACTOR_STEP, -FACTOR_LIMIT, FACTOR_LIMIT,
     &C::PointField<3, &C::CatchUpPoint::m_fFactor>},
    {"AIFactor3", "%s.AIFactor3", FACTOR_STEP, -FACTOR_LIMIT, FACTOR_LIMIT,
     &C::PointField<3, &C::CatchUpPoint::m_fAIFactor>},
    {"Distance4", "%s.Distance4", DISTANCE_STEP, 0.0f, DISTANCE_MAX,
     &C::PointField<4, &C::CatchUpPoint::m_fDistance>},
    {"Factor4", "%s.Factor4", FACTOR_STEP, -FACTOR_LIMIT, FACTOR_LIMIT,
     &C::PointField<4, &C::CatchUpPoint::m_fFactor>},
    {"AIFactor4", "%s.AIFactor4", FACTOR_STEP, -FACTOR_LIMIT, FACTOR_LIMIT,
     &C::PointField<4, &C::CatchUpPoint::m_fAIFactor>},
};

// Properties come from the same rows as the settings, so a new row serves both but needs the array
// size in the header raised.
void RcCatchUp::AddMembers(Core::MemberMap* pMap)
{
    AddTunableMembers(pMap, s_aSettings);
}

// An actor named "Race" gives "Race.CatchUp", and the row key "%s.Distance0" then becomes
// "Race.CatchUp.Distance0".
std::string RcCatchUp::GetSettingsOwner() const
{
    return RcSettingMirror::FormatKey("%s.CatchUp", GetOwner().GetName().GetString());
}

// Stops listening here too, so that a component destroyed without Stop does not stay registered.
RcCatchUp::~RcCatchUp()
{
    RcSettingBinding::StopListening(*this);
}

int RcCatchUp::PostObjectInit(Game::GameContext& oContext)
{
    GameServices::Component::PostObjectInit(oContext);
    const std::string sOwner = GetSettingsOwner();
    // The suffix ".CatchUp" takes 8 of the 127 characters, which leaves 119 for the actor's name.
    // With a longer name or no setting manager nothing is declared.
    if (g_pRcSettingMgr && CV_TEST(sOwner.size() <= GROUP_NAME_LENGTH))
    {
        m_xSettings.Declare(*this, sOwner, s_aSettings);
    }
    return 0;
}

int RcCatchUp::Start(Game::GameContext&)
{
    m_xSettings.Listen(*this);
    // Loads once by hand: a setting that existed before the declaration kept its own value, which
    // may differ from the property.
    OnSettingChanged(GetRefreshId());
    return 0;
}

int RcCatchUp::Stop(Game::GameContext&)
{
    RcSettingBinding::StopListening(*this);
    return 0;
}

// Without declared settings the tree holds nothing of this actor: the property values stay.
void RcCatchUp::OnSettingChanged(std::uint32_t uId)
{
    m_xSettings.Reload(uId, GetOwner());
}

// Finds the first point beyond the gap and interpolates from the point before it. With AI factors
// 0.2 at 50 m and 0.4 at 100 m, a gap of 75 m gives 0.3.
float RcCatchUp::GetFactorAtGap(float fGap) const
{
    const CatchUpPoint& oLast = m_aPoints[s_uPointCount - 1];
    // From the last point on the curve stays flat at that point's factor.
    float fFactor = oLast.m_fAIFactor;
    if (fGap < oLast.m_fDistance)
    {
        // The curve starts from an implied point of factor 0 at 0 m: with a first point of 0.2 at
        // 50 m, a gap of 25 m gives 0.1.
        float fFromDistance = 0.0f;
        float fFromFactor = 0.0f;
        for (const CatchUpPoint& oPoint : m_aPoints)
        {
            // A gap equal to a point's distance passes on to the next segment, which starts with
            // that point's factor.
            if (oPoint.m_fDistance > fGap)
            {
                // A segment of no width (a first distance of 0 with a gap below it) has no slope to follow.
                const float fWidth = oPoint.m_fDistance - fFromDistance;
                fFactor = fWidth > 0.0f ? RemapClamped(fFromDistance, fFromFactor, oPoint.m_fDistance,
                                                       oPoint.m_fAIFactor, fGap, false)
                                        : 0.0f;
                break;
            }
            fFromDistance = oPoint.m_fDistance;
            fFromFactor = oPoint.m_fAIFactor;
        }
    }
    // A NaN (from settings out of order) counts as no factor.
    return std::isnan(fFactor) ? 0.0f : ClampFloat(fFactor, 0.0f, MAX_FACTOR);
}

void RcCatchUp::UpdateVehicleFactor(RcVehicle& oVehicle, float fOwnDistance, float fLeaderDistance,
                                    float fLastDistance) const
{
    const RcVehicleRaceStats* pStats = oVehicle.m_pRaceStats;
    if (oVehicle.IsLocalPlayer() || !m_bCatchUpOn || !pStats || pStats->m_iLaps < 1 || IsNetworkStarted())
    {
        return;
    }
    // Rounds down: of 5 racers, ranks below 2 count as the front half. Without a race manager the
    // half is 0.
    const int iHalf = g_pRcRaceManager ? static_cast<int>(g_pRcRaceManager->m_uRacerCount / 2) : 0;
    const int iRank = pStats->m_iRank;
    float fGap = 0.0f;
    bool bFaster = false;
    // At most one of the two branches runs. When both players' distances are given, the rank
    // decides; when only one is, that one is used whatever the rank. The test for -1 is exact, so
    // callers must pass precisely that value.
    if (fLeaderDistance != -1.0f && (fLastDistance == -1.0f || iRank < iHalf))
    {
        // Distances are those still to go, so the racer behind has the larger one: 1200 m left
        // against the leader's 1000 m is a gap of 200 m.
        fGap = fOwnDistance - fLeaderDistance;
        bFaster = true;
    }
    if (fLastDistance != -1.0f && (fLeaderDistance == -1.0f || iRank >= iHalf))
    {
        fGap = fLastDistance - fOwnDistance;
        bFaster = false;
    }
    // With no local player to measure against the gap stays 0 and the factor is reset to 0. The
    // curve is not asked, since a first point at 0 m could give a factor even there.
    const float fFactor = fGap != 0.0f ? GetFactorAtGap(fGap) : 0.0f;
    oVehicle.m_fCatchUpFactor = bFaster ? -fFactor : fFactor;
}
