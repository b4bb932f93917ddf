/*
 * Drives the paint materials of a linked truck from a set of editable colours and reflection
 * factors. The values are first taken from racer 0's paint in PostObjectInit and can then be
 * changed as properties. Both routes end in ApplyToTruck, which pushes the complete set to the
 * truck's materials; PostUpdate does the same when the truck's model changes. The link is resolved
 * again on each use, so a missing truck just means that nothing is written.
 */
#include "Sources/Garage/GwTuningColorParams.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataCheckScope.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/MaterialDefinition.h"
#include "Sources/Garage/GwTunningTruckColor.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/GwMemberCreators.h"
#include "Sources/Truck/TruckShaderNames.h"

#include <algorithm>
#include <iterator>

using namespace Corvane;

namespace
{

constexpr const char* s_szColorsFile = "TUNING:/TRUCKCOLOR.CFG";

// The names must match the strings registered in AddMembers exactly. A property added there but
// not here can still be edited, but the truck will not show the change until something else
// triggers ApplyToTruck.
bool IsPaintParameter(Core::StringId oName)
{
    static const Core::StringId s_aParameters[] = {"Color 1 Start", "Color 1 End",   "Color 2 Start",
                                                   "Color 2 End",   "Color 3 Start", "Color 3 End",
                                                   "Mask",          "Reflection",    "StickerReflection"};
    return std::find(std::begin(s_aParameters), std::end(s_aParameters), oName) != std::end(s_aParameters);
}

// Alpha travels as w, and ToColor reverses this component by component, so a colour taken from a
// paint goes back to the shader with its channels in the same order.
Math::Vector4 ToVector(const Math::Color& oColor)
{
    return Math::Vector4(oColor.r, oColor.g, oColor.b, oColor.a);
}

Math::Color ToColor(const Math::Vector4& vColor)
{
    return Math::Color(vColor.x, vColor.y, vColor.z, vColor.w);
}

} // namespace

GwTuningColorParams::GwTuningColorParams(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void GwTuningColorParams::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(MakeTruckMember(&GwTuningColorParams::m_oTruck));
    pMap->Add(new Core::FieldMember<Math::Color>("Color 1 Start", &GwTuningColorParams::m_oColor1Start));
    pMap->Add(new Core::FieldMember<Math::Color>("Color 1 End", &GwTuningColorParams::m_oColor1End));
    pMap->Add(new Core::FieldMember<Math::Color>("Color 2 Start", &GwTuningColorParams::m_oColor2Start));
    pMap->Add(new Core::FieldMember<Math::Color>("Color 2 End", &GwTuningColorParams::m_oColor2End));
    pMap->Add(new Core::FieldMember<Math::Color>("Color 3 Start", &GwTuningColorParams::m_oColor3Start));
    pMap->Add(new Core::FieldMember<Math::Color>("Color 3 End", &GwTuningColorParams::m_oColor3End));
    pMap->Add(new Core::FieldMember<std::string>("Color 1", &GwTuningColorParams::m_sColor1));
    pMap->Add(new Core::FieldMember<std::string>("Color 2", &GwTuningColorParams::m_sColor2));
    pMap->Add(new Core::FieldMember<std::string>("Color 3", &GwTuningColorParams::m_sColor3));
    pMap->Add(new Core::FieldMember<std::string>("Mask", &GwTuningColorParams::m_sMask));
    pMap->Add(new Core::FieldMember<float>("Reflection", &GwTuningColorParams::m_fReflection));
    pMap->Add(new Core::FieldMember<float>("StickerReflection", &GwTuningColorParams::m_fStickerReflection));
}

// Only the values that reach the paint shader repaint the truck: the link and the colour names do not.
int GwTuningColorParams::OnPropertyModified(Core::StringId oName)
{
    if (IsPaintParameter(oName))
    {
        ApplyToTruck();
    }
    // Paint value or not, the change goes on to the base class, whose result is the one returned.
    return Component::OnPropertyModified(oName);
}

int GwTuningColorParams::Start(Game::GameContext& /*oContext*/)
{
    const bool bColors = m_xColors.Load(s_szColorsFile, "TruckColors", false);
    // The mask maps are tried only after the colours have loaded, so bMaskMaps is also false when
    // the colour table failed.
    const bool bMaskMaps = bColors && m_xMaskMaps.Load(s_szColorsFile, "TruckMaskMaps", false);
    // A missing file says nothing of its own: the report names it.
    const Core::DataCheckScope oScope("tuning table", s_szColorsFile);
    // The && stops at the first failed test. Without that, a failed colour table would also be
    // reported as a failed mask-map table, although the latter was never read.
    return CV_TEST(bColors) && CV_TEST(bMaskMaps) ? 0 : CV_E_FAILED;
}

int GwTuningColorParams::PostObjectInit(Game::GameContext& /*oContext*/)
{
    RegisterCallback(GameServices::E_CALLBACK_POST_UPDATE);
    // The paint is taken before the first write, so the truck does not start out in the tool's
    // default colours. If the link has no truck yet, ApplyToTruck returns without effect and
    // PostUpdate can paint it later.
    TakeRacerPaint();
    ApplyToTruck();
    return 0;
}

// The tool starts from the paint the player's truck wears; a colour the paint lacks keeps the tool's own.
void GwTuningColorParams::TakeRacerPaint()
{
    // Without a race manager the colours and both reflection factors keep their present values.
    if (g_pGwRaceManager == nullptr)
    {
        return;
    }
    const TruckPaint& oPaint = g_pGwRaceManager->GetRacerPaint(0);
    const std::pair<const TruckColorData*, Math::Color*> aRanges[] = {{oPaint.m_pColor1, &m_oColor1Start},
                                                                      {oPaint.m_pColor2, &m_oColor2Start},
                                                                      {oPaint.m_pColor3, &m_oColor3Start}};
    // Runs parallel to aRanges, so both must list the colours in the same order. With uRange 1,
    // m_pColor2 supplies m_vStart for m_oColor2Start and m_vEnd for m_oColor2End.
    Math::Color* apEnds[] = {&m_oColor1End, &m_oColor2End, &m_oColor3End};
    for (std::size_t uRange = 0; uRange < std::size(aRanges); ++uRange)
    {
        if (const TruckColorData* pColor = aRanges[uRange].first)
        {
            *aRanges[uRange].second = ToColor(pColor->m_vStart);
            *apEnds[uRange] = ToColor(pColor->m_vEnd);
        }
    }
    // Unlike the colours, the two factors are taken even when the paint has none of its three
    // colours.
    m_fReflection = oPaint.m_fReflectionFactor;
    m_fStickerReflection = oPaint.m_fStickerReflectionFactor;
}

int GwTuningColorParams::PostUpdate(Game::GameContext& /*oContext*/)
{
    // A truck that changed model was rebuilt on fresh material copies, which are not painted yet.
    const GwTunningTruckColor* pTruck = GetTruck();
    if (pTruck != nullptr && static_cast<int>(pTruck->GetTruckType()) != m_iLastModel)
    {
        // Remembering the model limits the repaint to one per change: going from model 2 to 5
        // writes the materials in that frame, and the next frame compares 5 with 5 and does
        // nothing.
        m_iLastModel = pTruck->GetTruckType();
        ApplyToTruck();
    }
    return 0;
}

// Null has two causes, a link that names no actor and an actor without the truck component, so
// callers have to test the result.
GwTunningTruckColor* GwTuningColorParams::GetTruck() const
{
    GameServices::Actor* pActor = m_oTruck.GetActor();
    return pActor != nullptr ? pActor->GetComponent<GwTunningTruckColor>() : nullptr;
}

void GwTuningColorParams::ApplyToTruck()
{
    const GwTunningTruckColor* pTruck = GetTruck();
    if (pTruck == nullptr)
    {
        return;
    }
    // The list is fetched from the truck on each call and not kept here, since a model change
    // replaces the materials and would leave stored pointers stale. A single edited value rewrites
    // the whole set on each material.
    for (Graphics::Material* pMaterial : pTruck->GetPaintMaterials())
    {
        Graphics::MaterialDefinition& oDefinition = pMaterial->GetDefinition();
        oDefinition.SetFloat(TruckShaderNames::s_oReflectionFactor, m_fReflection);
        oDefinition.SetFloat(TruckShaderNames::s_oStickerReflectionFactor, m_fStickerReflection);
        // The shader names of the first range carry no number, so s_oColorStart and s_oColorEnd
        // belong to colour 1, and the numbered names begin with colour 2.
        oDefinition.SetVector(TruckShaderNames::s_oColorStart, ToVector(m_oColor1Start));
        oDefinition.SetVector(TruckShaderNames::s_oColorEnd, ToVector(m_oColor1End));
        oDefinition.SetVector(TruckShaderNames::s_oColorStart2, ToVector(m_oColor2Start));
        oDefinition.SetVector(TruckShaderNames::s_oColorEnd2, ToVector(m_oColor2End));
        oDefinition.SetVector(TruckShaderNames::s_oColorStart3, ToVector(m_oColor3Start));
        oDefinition.SetVector(TruckShaderNames::s_oColorEnd3, ToVector(m_oColor3End));
    }
}
