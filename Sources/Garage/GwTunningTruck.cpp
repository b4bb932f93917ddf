/*
 * Shows one truck model so that its lights and body-part joints can be fitted to the tables.
 * Rebuild fills the display and then copies the model's table entries into the editable light
 * fields. PostUpdate reads those fields every frame, so an edit shows at once: it marks the stop
 * lights and writes the headlight fields into two spot lights, whose own values then shape the
 * cones. GetCurrentPart and GetCurrentJoint lead from the element name to a built part and its
 * table row, which the tuning box uses.
 */
#include "Sources/Garage/GwTunningTruck.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/GizmoManager.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Quaternion.h"
#include "Sources/Garage/MeshType.h"
#include "Sources/Truck/TruckLightTables.h"
#include "Sources/TruckBody/TruckBodyPartDef.h"
#include "Sources/TruckBody/TruckBodyPartTables.h"

using namespace Corvane;

namespace
{

constexpr float s_fStopLightRadius = 0.05f; // m
// A fixed gizmo size: the cones show direction and angle, not how far the light reaches.
constexpr float s_fConeSize = 2.0f;         // m
constexpr int s_iConeSlices = 8;

// Light 0 keeps the value as given and light 1 gets it with X negated: (0.8, 1.1, 2.0) becomes
// (-0.8, 1.1, 2.0). Directions are mirrored the same way as points.
Math::Vector3 MirrorX(const Math::Vector3& vPoint, int iLight)
{
    return iLight == 0 ? vPoint : Math::Vector3(-vPoint.x, vPoint.y, vPoint.z);
}

} // namespace

GwTunningTruck::GwTunningTruck(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : TunningTruckPreview(oOwner, oDesc, MeshType(MeshType::TYPE_A))
{
}

void GwTunningTruck::AddMembers(Core::MemberMap* pMap)
{
    // The choices have to come first: a rebuild resets the light fields from the tables, and would
    // wipe out stored light values that had been loaded before it.
    AddChoiceMembers(pMap);
    pMap->Add(new Core::FieldMember<bool>("Visible", &GwTunningTruck::m_bVisible));
    pMap->Add(new Core::FieldMember<std::string>("Element", &GwTunningTruck::m_sElement));
    pMap->Add(new Core::FieldMember<bool>("Broken", &GwTunningTruck::m_bBroken));
    pMap->Add(new Core::FieldMember<bool>("Stop lights", &GwTunningTruck::m_bStopLights));
    pMap->Add(
        new Core::FieldMember<Math::Vector3>("Stop lights position", &GwTunningTruck::m_vStopLightsPosition));
    pMap->Add(new Core::FieldMember<bool>("Headlights", &GwTunningTruck::m_bHeadlights));
    pMap->Add(new Core::FieldMember<float>("Headlights intensity", &GwTunningTruck::m_fHeadlightsIntensity));
    pMap->Add(
        new Core::FieldMember<Math::Vector3>("Headlights position", &GwTunningTruck::m_vHeadlightsPosition));
    pMap->Add(
        new Core::FieldMember<float>("Headlights inner angle", &GwTunningTruck::m_fHeadlightsInnerAngle));
    pMap->Add(
        new Core::FieldMember<float>("Headlights outer angle", &GwTunningTruck::m_fHeadlightsOuterAngle));
    pMap->Add(new Core::FieldMember<float>("Headlights far start", &GwTunningTruck::m_fHeadlightsFarStart));
    pMap->Add(new Core::FieldMember<float>("Headlights far end", &GwTunningTruck::m_fHeadlightsFarEnd));
    pMap->Add(new Core::FieldMember<Math::Vector3>("Headlights direction",
                                                   &GwTunningTruck::m_vHeadlightsDirection));
    pMap->Add(new Core::FieldMember<Math::Color>("Headlights color", &GwTunningTruck::m_oHeadlightsColor));
}

int GwTunningTruck::Rebuild()
{
    const int iCode = GetBodyCode();
    const int iModel = GetTruckType();
    m_oDisplay.Clear();
    // Without a mesh the display stays empty, yet the light fields below are still filled from the
    // tables.
    if (Graphics::GraphNode* pRoot = GetModelRoot())
    {
        if (const int iResult = m_oDisplay.Build(pRoot, iModel, iCode))
        {
            return iResult;
        }
    }
    // Written before a level's stored light values, which its member order loads after the choices.
    if (iModel >= 0 && iModel < s_iTruckLightModels)
    {
        const int iVariant = iCode == TruckPartMeshes::s_iCodeA ? 0 : 1;
        m_vStopLightsPosition = TruckStopLightOffsets[iModel][iVariant];
        m_vHeadlightsPosition = TruckHeadlightOffsets[iModel][iVariant];
        m_vHeadlightsDirection = TruckHeadlightDirections[iModel][iVariant];
    }
    return 0;
}

void GwTunningTruck::SetVisible(bool bVisible)
{
    m_oDisplay.SetVisible(bVisible);
}

int GwTunningTruck::GetCabCode() const
{
    return m_oDisplay.GetCabCode();
}

bool GwTunningTruck::IsOtherCabCode(int iCode) const
{
    return m_oDisplay.IsOtherCabCode(iCode);
}

void GwTunningTruck::SetCabCode(int iCode)
{
    m_oDisplay.SetCabCode(iCode);
}

int GwTunningTruck::GetCurrentPart() const
{
    for (int iPart = 0; iPart < m_oDisplay.GetPartCount(); ++iPart)
    {
        // An empty element name matches no part, and of several parts with the same name the first
        // one built wins.
        if (!m_sElement.empty() && m_oDisplay.GetPart(iPart).m_sName == m_sElement)
        {
            return iPart;
        }
    }
    // Also the answer when nothing is built, so a caller must compare it with the part count
    // before using it as an index.
    return 0;
}

const TruckBodyPartJointDef* GwTunningTruck::GetCurrentJoint() const
{
    const int iPart = GetCurrentPart();
    std::uint32_t uRows = 0;
    const TruckBodyPartDef* pTable = GetTruckBodyPartTable(GetTruckType(), uRows);
    // One index serves the built parts and the table rows alike, so it has to lie inside both:
    // built part 3 is described by row 3.
    if (pTable == nullptr || iPart >= m_oDisplay.GetPartCount() || iPart >= static_cast<int>(uRows))
    {
        return nullptr;
    }
    const TruckBodyPartDef& oDef = pTable[iPart];
    if (GetBodyCode() == TruckPartMeshes::s_iCodeA)
    {
        return &oDef.m_aJointDefs[0];
    }
    // Variant B from here on. Slot 1 is read just for a part of both variants, whose slot 0 holds
    // the A joint; a part with a single joint has it in slot 0.
    switch (oDef.m_iVariantMask)
    {
    case TruckBodyPartDef::s_iBothVariants:
        return &oDef.m_aJointDefs[1];
    case TruckBodyPartDef::s_iVariantB:
    case TruckBodyPartDef::s_iSingleVariant:
        return &oDef.m_aJointDefs[0];
    default:
        return nullptr;
    }
}

int GwTunningTruck::PostObjectInit(Game::GameContext& /*oContext*/)
{
    RegisterCallback(GameServices::E_CALLBACK_POST_UPDATE);
    // Sets what stays fixed, such as kind, parent and shadows. Colour and range are starting
    // values: the fade from 0 to 25 m gives way to the fields, 15 to 45 m by default, once
    // PlaceHeadlight runs.
    for (auto& pLight : m_apHeadlights)
    {
        pLight = std::make_unique<Graphics::Light>();
        pLight->m_eKind = Graphics::Light::E_LIGHT_SPOT;
        pLight->m_vColor = Math::Vector4(1.0f, 1.0f, 1.0f, 1.0f);
        // Parented to the owner's node, so the local matrix set in PlaceHeadlight is relative to
        // the truck and moves with it.
        pLight->m_pParent = GetOwner().GetNode();
        pLight->m_fFarStart = 0.0f;
        pLight->m_fFarEnd = 25.0f;
        pLight->m_bCastShadows = false;
    }
    return 0;
}

int GwTunningTruck::PostUpdate(Game::GameContext& /*oContext*/)
{
    if (m_bStopLights)
    {
        DrawStopLights();
    }
    for (int iLight = 0; iLight < s_iLightCount; ++iLight)
    {
        if (m_apHeadlights[iLight] == nullptr)
        {
            continue;
        }
        if (m_bHeadlights)
        {
            // Placing comes first because the cones are drawn from the light's angles and matrix,
            // not from the fields.
            PlaceHeadlight(iLight);
            DrawHeadlightCones(iLight);
        }
        else
        {
            // Switching off only zeroes the intensity; the light object stays, and PlaceHeadlight
            // restores the value when the headlights are on again.
            m_apHeadlights[iLight]->m_fIntensity = 0.0f;
        }
    }
    return 0;
}

void GwTunningTruck::DrawStopLights() const
{
    const Math::Color oRed(1.0f, 0.0f, 0.0f, 1.0f);
    const Math::Vector3 vRight = GetOwner().GetWorldMatrix().TransformPoint(m_vStopLightsPosition);
    Graphics::RenderUtils::DrawWireSphere(vRight, s_fStopLightRadius, oRed);
    Graphics::RenderUtils::DrawWireSphere(MirrorX(vRight, 1), s_fStopLightRadius, oRed);
}

void GwTunningTruck::PlaceHeadlight(int iLight)
{
    Graphics::Light& oLight = *m_apHeadlights[iLight];
    oLight.m_fIntensity = m_fHeadlightsIntensity;
    oLight.m_vColor =
        Math::Vector4(m_oHeadlightsColor.r, m_oHeadlightsColor.g, m_oHeadlightsColor.b, m_oHeadlightsColor.a);
    // The fields are in degrees and the light takes radians: the default 4 and 8 degrees become
    // about 0.070 and 0.140.
    oLight.m_fInnerAngle = m_fHeadlightsInnerAngle * Math::DEG_TO_RAD;
    oLight.m_fOuterAngle = m_fHeadlightsOuterAngle * Math::DEG_TO_RAD;
    oLight.m_fFarStart = m_fHeadlightsFarStart;
    oLight.m_fFarEnd = m_fHeadlightsFarEnd;
    // The light shines along its local -Z, so the rotation is the one that turns -Z onto the
    // wanted direction. DrawHeadlightCones relies on the same convention when it negates the Z
    // axis.
    const Math::Quaternion qToward = Math::QuaternionRotationVectors(Math::Vector3(0.0f, 0.0f, -1.0f),
                                                                     MirrorX(m_vHeadlightsDirection, iLight),
                                                                     Math::Vector3(0.0f, 1.0f, 0.0f));
    oLight.m_oLocalMatrix = Math::Matrix34(qToward, MirrorX(m_vHeadlightsPosition, iLight));
}

void GwTunningTruck::DrawHeadlightCones(int iLight) const
{
    const Graphics::Light& oLight = *m_apHeadlights[iLight];
    const Math::Matrix34 oWorld = GetOwner().GetWorldMatrix() * oLight.m_oLocalMatrix;
    const Math::Vector3 vForward = -oWorld.GetAxisZ();
    const Graphics::Color32 oYellow(255, 255, 0, 255);
    // Both angles are already in radians here, as PlaceHeadlight stored them.
    for (const float fAngle : {oLight.m_fOuterAngle, oLight.m_fInnerAngle})
    {
        GameServices::GizmoManager::AddCone(oWorld.GetTranslation(), vForward.GetNormalized(), fAngle,
                                            s_fConeSize, oYellow, s_iConeSlices, 1);
    }
}
