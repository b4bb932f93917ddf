/*
 * Makes a truck's stop lights, headlights and rear flares, stores them in per-side slots on the
 * truck and drives them from the throttle and the state of the body parts. Create runs first and
 * leaves a slot empty where the model or the daylight calls for no light; the later methods test
 * each slot before they use it. PlaceStopLights reads the bound body parts, so it has to follow
 * their binding. Update then runs per frame; it can switch a headlight off but not on again, which
 * is left to RelightHeadLights.
 */
#include "Sources/Truck/TruckLights.h"

#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Truck/GwVehicle.h"
#include "Sources/Truck/TruckLightTables.h"
#include "Sources/Truck/TruckTypeEnum.h"

#include <algorithm>
#include <memory>

using namespace Corvane;
using Corvane::Math::Vector3;
using Corvane::Math::Vector4;

namespace
{

constexpr int MODEL_COUNT = s_iTruckLightModels;

// Guards every table lookup by model: 0 to 5 pass, while a negative value or the end marker 6 does
// not.
bool IsModel(int iModel)
{
    return iModel >= 0 && iModel < MODEL_COUNT;
}

// By model, side 0 then side 1.
const std::uint32_t s_aRearLightParts[MODEL_COUNT][2] = {{3, 2}, {0, 1}, {3, 2}, {3, 2}, {3, 2}, {0, 0}};
const Core::VirtualPath s_oRearFlare("Data:/Lensflare/Light_Truck_back.cfg");
// A full ramp from 0 to 1 takes 1 / 1.5, about 0.67 s.
constexpr float STOP_LIGHT_RATE = 1.5f; // intensity per second

// The front rows on COE_1, COE_2 and LN_1. On COE_3 (13, 13) is "Right_Retro" twice, on LN_2 (11, 12) the
// right front and the left mirror, on LN_3 (0, 0) "Left_Back": kept as the models have always had them
// until the models' rows are confirmed.
const std::uint32_t s_aHeadLightParts[MODEL_COUNT][2] = {{12, 13}, {12, 13}, {13, 13},
                                                         {11, 12}, {11, 12}, {0, 0}};

// Serves directions as well as points, since both mirror across the truck's middle by negating x.
Vector3 MirrorX(const Vector3& vPoint, int iSide)
{
    return iSide == 0 ? vPoint : Vector3(-vPoint.x, vPoint.y, vPoint.z);
}

// The stop light's place beside its rear light, whose look follows the cab variant.
Vector3 GetStopLightPosition(int iModel, int iSide, bool bVariantB)
{
    // The shift is added after mirroring and touches y alone, so both sides get the same one. The
    // truck faces -Y, so +0.4 moves the light backwards: model 0, side 1 gives (-0.7, 3.45, 0.8).
    return MirrorX(TruckLights::GetStopLightOffset(iModel, bVariantB), iSide) + Vector3(0.0f, 0.4f, 0.0f);
}

// The position is local to pNode, so the light travels with the truck and needs no update per
// frame. The intensity is not set here; Update ramps it.
std::unique_ptr<Graphics::Light> MakeStopLight(Graphics::GraphNode* pNode, const Vector3& vPosition)
{
    auto pLight = std::make_unique<Graphics::Light>();
    pLight->m_eKind = Graphics::Light::E_LIGHT_OMNI;
    pLight->m_vColor = Vector4(0.7f, 0.0f, 0.0f, 1.0f);
    pLight->m_pParent = pNode;
    pLight->m_fFarStart = 0.0f;
    pLight->m_fFarEnd = 1.5f;
    pLight->m_bCastShadows = false;
    pLight->m_oLocalMatrix.SetTranslation(vPosition);
    return pLight;
}

std::unique_ptr<Graphics::Light> MakeHeadLight(Graphics::GraphNode* pNode, const Vector3& vPosition,
                                               const Vector3& vDirection)
{
    auto pLight = std::make_unique<Graphics::Light>();
    pLight->m_eKind = Graphics::Light::E_LIGHT_SPOT;
    pLight->m_vColor = Vector4(1.0f, 0.94f, 0.9f, 1.0f);
    pLight->m_pParent = pNode;
    pLight->m_fInnerAngle = 0.2f;
    pLight->m_fOuterAngle = 1.0f;
    pLight->m_fIntensity = 1.0f;
    pLight->m_fFarStart = 15.0f;
    pLight->m_fFarEnd = 45.0f;
    // Turns local -Z onto vDirection, so -Z is taken as the way a spot light shines.
    const Math::Quaternion qToward =
        Math::QuaternionRotationVectors(Vector3(0.0f, 0.0f, -1.0f), vDirection, Vector3(0.0f, 1.0f, 0.0f));
    pLight->m_oLocalMatrix = Math::Matrix34(qToward, vPosition);
    return pLight;
}

// Ramps an intensity toward 1 or 0 at fStep a frame, never past either end.
void RampIntensity(float& fIntensity, bool bUp, float fStep)
{
    // At 60 frames a second the step is 1.5 / 60 = 0.025, so a full ramp takes about 40 frames.
    // The min and max cut the last step short, and at either end neither branch runs.
    if (bUp && fIntensity < 1.0f)
    {
        fIntensity = std::min(1.0f, fIntensity + fStep);
    }
    else if (!bUp && fIntensity > 0.0f)
    {
        fIntensity = std::max(0.0f, fIntensity - fStep);
    }
}

} // namespace

Vector3 TruckLights::GetStopLightOffset(int iModel, bool bVariantB)
{
    return IsModel(iModel) ? TruckStopLightOffsets[iModel][bVariantB ? 1 : 0] : Vector3();
}

// The race truck's headlights are made before its cab is chosen: they sit where the "A_" cab has them.
Vector3 TruckLights::GetHeadLightOffset(int iModel)
{
    return IsModel(iModel) ? TruckHeadlightOffsets[iModel][0] : Vector3();
}

Vector3 TruckLights::GetHeadLightDirection(int iModel)
{
    // The table's (0, -1, -0.45) becomes about (0, -0.91, -0.41).
    return IsModel(iModel) ? TruckHeadlightDirections[iModel][0].GetNormalized() : Vector3();
}

std::uint32_t TruckLights::GetRearLightPart(int iModel, int iSide)
{
    // The fallback 0 is also a real row (COE_2 carries its side 0 rear light there), so a caller
    // can't tell a bad model or side from the result alone.
    return IsModel(iModel) && iSide >= 0 && iSide < s_iSideCount ? s_aRearLightParts[iModel][iSide] : 0;
}

std::uint32_t TruckLights::GetHeadLightPart(int iModel, int iSide)
{
    return IsModel(iModel) && iSide >= 0 && iSide < s_iSideCount ? s_aHeadLightParts[iModel][iSide] : 0;
}

bool TruckLights::HasRearLights(int iModel)
{
    return iModel != TruckTypeEnum::COE_3 && iModel != TruckTypeEnum::LN_3;
}

// Needs the truck's type and node to be set and the renderer's lens flare manager to exist, as
// none of them is checked.
void TruckLights::Create(GwVehicle& oTruck, bool bLightsOn)
{
    const int iModel = static_cast<int>(oTruck.m_eTruckType);
    const bool bRearLights = HasRearLights(iModel);
    const Graphics::LensFlareManager* pFlares =
        QelGameContext::GetInstance().GetRenderer()->GetLensFlareManager();
    Graphics::GraphNode* pNode = oTruck.GetOwner().GetNode();
    for (int iSide = 0; iSide < s_iSideCount; ++iSide)
    {
        if (bRearLights)
        {
            // Made before the bLightsOn test, so a truck shows its brake flares by day too.
            oTruck.m_apRearFlares[iSide] = pFlares->CreateInstance(s_oRearFlare);
        }
        if (!bLightsOn)
        {
            // Goes on to the next side rather than leaving the loop, so side 1 still gets its
            // flare.
            continue;
        }
        if (bRearLights)
        {
            oTruck.m_apStopLights[iSide] = MakeStopLight(pNode, GetStopLightPosition(iModel, iSide, false));
        }
        // The direction is mirrored along with the position; its x is 0 in the table, so the two
        // beams run parallel.
        oTruck.m_apHeadLights[iSide] = MakeHeadLight(pNode, MirrorX(GetHeadLightOffset(iModel), iSide),
                                                     MirrorX(GetHeadLightDirection(iModel), iSide));
    }
}

void TruckLights::PlaceStopLights(GwVehicle& oTruck)
{
    const int iModel = static_cast<int>(oTruck.m_eTruckType);
    for (int iSide = 0; iSide < s_iSideCount; ++iSide)
    {
        const std::uint32_t uPart = GetRearLightPart(iModel, iSide);
        // A light whose row lies outside the bound parts stays where Create put it.
        if (oTruck.m_apStopLights[iSide] && uPart < oTruck.m_uBodyPartCount)
        {
            const bool bVariantB = oTruck.m_aBodyParts[uPart].m_iBodyCode == TruckBodyPart::s_iCodeB;
            oTruck.m_apStopLights[iSide]->m_oLocalMatrix.SetTranslation(
                GetStopLightPosition(iModel, iSide, bVariantB));
        }
    }
}

void TruckLights::SetUpFlares(GwVehicle& oTruck)
{
    for (const std::unique_ptr<Graphics::LensFlareInstance>& pFlare : oTruck.m_apRearFlares)
    {
        if (pFlare)
        {
            pFlare->m_vUserColor = Vector4(0.8f, 0.0f, 0.0f, 1.0f);
            pFlare->m_fVisibleAngle = 2.0f * Math::PI / 3.0f;
            pFlare->m_bVisible = false;
            pFlare->m_afParams = {1.0f, 1.0f, 0.5f, 0.0f};
        }
    }
}

// Leaves the stop lights' intensity alone. The next Update sets each flare's visibility afresh, so
// the hiding lasts only while Update is not called.
void TruckLights::HideFlares(GwVehicle& oTruck)
{
    for (const std::unique_ptr<Graphics::LensFlareInstance>& pFlare : oTruck.m_apRearFlares)
    {
        if (pFlare)
        {
            pFlare->m_bVisible = false;
        }
    }
}

// Does not look at the body parts: where a part is still damaged, the next Update can darken its
// headlight again, so the parts have to be Clean first.
void TruckLights::RelightHeadLights(GwVehicle& oTruck)
{
    for (const std::unique_ptr<Graphics::Light>& pLight : oTruck.m_apHeadLights)
    {
        if (pLight)
        {
            pLight->m_fIntensity = 1.0f;
        }
    }
}

void TruckLights::Update(GwVehicle& oTruck, float fFrameTime)
{
    const int iModel = static_cast<int>(oTruck.m_eTruckType);
    const Math::Matrix34 oWorld = oTruck.GetOwner().GetWorldMatrix();
    for (int iSide = 0; iSide < s_iSideCount; ++iSide)
    {
        Graphics::LensFlareInstance* pFlare = oTruck.m_apRearFlares[iSide].get();
        if (!pFlare)
        {
            continue;
        }
        const std::uint32_t uRear = GetRearLightPart(iModel, iSide);
        const TruckBodyPart* pRear = uRear < oTruck.m_uBodyPartCount ? &oTruck.m_aBodyParts[uRear] : nullptr;
        // Negative throttle is braking. Any state but Clean puts the light out, so a rear light
        // part that has merely reached Damage no longer glows.
        const bool bLit = oTruck.m_fThrottle < 0.0f && pRear && pRear->m_eState == TruckBodyPartState::Clean;
        // Anything but code 17, a missing rear part included, takes variant B's place.
        const bool bVariantB = !pRear || pRear->m_iBodyCode != TruckBodyPart::s_iCodeA;
        // A flare holds a world position, unlike the lights parented to the truck's node, so it
        // has to be moved each frame.
        pFlare->m_vPosition = oWorld.TransformPoint(MirrorX(GetStopLightOffset(iModel, bVariantB), iSide));
        // The truck faces -Y, so its world Y axis points backwards, toward whoever follows.
        pFlare->m_vDirection = oWorld.GetAxisY();
        pFlare->m_bVisible = bLit;
        if (oTruck.m_apStopLights[iSide])
        {
            // The flare above switches at once, while the light beside it fades in and out.
            RampIntensity(oTruck.m_apStopLights[iSide]->m_fIntensity, bLit, fFrameTime * STOP_LIGHT_RATE);
        }
        const std::uint32_t uHead = GetHeadLightPart(iModel, iSide);
        if (oTruck.m_apHeadLights[iSide] && uHead < oTruck.m_uBodyPartCount &&
            oTruck.m_aBodyParts[uHead].m_eState != TruckBodyPartState::Clean)
        {
            // Set to 0 in one step and not raised again here, even if the part turns Clean.
            oTruck.m_apHeadLights[iSide]->m_fIntensity = 0.0f;
        }
    }
}
