/*
 * Finds the wheel nodes in the level, shows one kind and hides the other, and gives the race
 * wheels' paint one of two finishes. Collect fills the lists that Show works on, and LoadTextures
 * must come before a race set is shown, because ApplyFinish puts whatever the two holders contain
 * into the materials. The static methods take paints and textures as arguments, so a car outside
 * the showroom can wear the same finishes.
 */
#include "Sources/Showroom/HvShowRoomWheels.h"

#include "Common/Racing/Helpers/SceneHelpers.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Math/Vector4.h"
#include "Corvane/Qel/QelUtils.h"

#include <cstdio>
#include <memory>
#include <string>

using namespace Corvane;

namespace
{

constexpr int s_iMissing = 0x10000;
// An index into the table below, where entry 2 is "K220_Wheel_Race_25".
constexpr int s_iPaintedPair = 2; // the race wheel whose paint materials the finishes change
constexpr char s_szReflectionBlur[] = "DATA:/TEXTURES/SHOWROOM/CM_REFLECTION_SHOWROOM_BLUR.CTX";
constexpr char s_szChromeBrush[] = "DATA:/TEXTURES/COMMON_MAP/CHROME128_BRUSH.CTX";

// The race wheels of the pairs, in pair order (showroom wheel 00 with race wheel 27).
constexpr const char* s_aszRaceWheels[HvShowRoomWheels::s_iPairCount] = {
    "K220_Wheel_Race_27", "K220_Wheel_Race_26", "K220_Wheel_Race_25", "K220_Wheel_Race_24",
    "K220_Wheel_Race_23", "K220_Wheel_Race_22", "K220_Wheel_Race_21"};

// What a race finish sets on the wheels' paint.
struct Finish
{
    bool m_bChrome; // the brushed chrome reflection, else the showroom's blurred one
    float m_fReflectionFactor;
    Math::Vector4 m_vColor1;
    Math::Vector4 m_vColor2;
    Math::Vector4 m_vColorExternal;
};

// Indexed by the set number minus one: set 1 takes the blurred reflection at 0.1, set 2 the
// brushed chrome at 0.4.
const Finish s_aFinishes[2] = {
    {false, 0.1f, Math::Vector4(0.0f, 0.0f, 0.0f, 0.0f), Math::Vector4(0.07f, 0.07f, 0.07f, 0.0f),
     Math::Vector4(0.1412f, 0.1412f, 0.1412f, 0.0f)},
    {true, 0.4f, Math::Vector4(0.3569f, 0.3569f, 0.3569f, 0.0f),
     Math::Vector4(0.1451f, 0.1451f, 0.1451f, 0.0f), Math::Vector4(0.0f, 0.0f, 0.0f, 0.0f)},
};

} // namespace

std::string HvShowRoomWheels::ShowroomWheelName(int iPair)
{
    char szName[32];
    // Pair 3 gives "K220_Wheel_Showroom_03", 22 characters that fit the buffer with their
    // terminator.
    std::snprintf(szName, sizeof(szName), "K220_Wheel_Showroom_%02d", iPair);
    return szName;
}

const char* HvShowRoomWheels::RaceWheelName(int iPair)
{
    // The pair indexes the table directly, so it must be within 0 to 6. The result points to a
    // string literal and stays valid for the whole run.
    return s_aszRaceWheels[iPair];
}

void HvShowRoomWheels::LoadTextures()
{
    LoadTextures(m_xChromeBrush, m_xReflectionBlur);
}

void HvShowRoomWheels::LoadTextures(Graphics::TextureManager::TextureHolder& xChromeBrush,
                                    Graphics::TextureManager::TextureHolder& xReflectionBlur)
{
    // The pointer is used at once, so the texture manager must exist before this call.
    Graphics::TextureManager* pTextures = Graphics::GetTextureManager();
    xReflectionBlur = pTextures->Load(Core::VirtualPath(s_szReflectionBlur));
    xChromeBrush = pTextures->Load(Core::VirtualPath(s_szChromeBrush));
}

int HvShowRoomWheels::Collect(GameServices::Actor* pWheels)
{
    // The lists are emptied before the actor is tested, so a level without "Wheels" leaves no
    // nodes of an earlier one behind.
    m_vShowroomWheels.clear();
    m_vRaceWheels.clear();
    m_lRaceWheelPaints.clear();
    if (pWheels == nullptr)
    {
        std::fprintf(stderr, "showroom: the level has no \"Wheels\" actor\n");
        return s_iMissing;
    }
    static const Core::StringId s_oMetallicPaint("METALLICCARPAINT");
    for (const std::unique_ptr<GameServices::Actor>& pChild : pWheels->GetChildren())
    {
        const auto* pMesh = pChild->GetComponent<GameServices::Mesh>();
        Graphics::GraphNode* pNode = pMesh != nullptr ? pMesh->GetNode() : nullptr;
        if (pNode == nullptr)
        {
            continue;
        }
        // One child may hold several wheels, so each is searched for all seven pairs. The lists
        // are thus ordered by child first and by pair second, and a position in them isn't a pair
        // number.
        for (int iPair = 0; iPair < s_iPairCount; ++iPair)
        {
            if (Graphics::GraphNode* pShowroom =
                    pNode->Find(Core::StringId(ShowroomWheelName(iPair).c_str())))
            {
                m_vShowroomWheels.push_back(pShowroom);
            }
            Graphics::GraphNode* pRace = pNode->Find(Core::StringId(s_aszRaceWheels[iPair]));
            if (pRace != nullptr)
            {
                m_vRaceWheels.push_back(pRace);
            }
            if (iPair == s_iPaintedPair)
            {
                // Runs for each child that has a node, with a null pRace when that child doesn't
                // hold the painted wheel; the helper has to accept this.
                MakeMeshMaterialsUnique(pRace, s_oMetallicPaint, m_lRaceWheelPaints, true, -1);
            }
        }
    }
    // An empty paint list is no failure: the wheels can still be shown, and ApplyFinish has
    // nothing to change.
    if (m_vShowroomWheels.empty() || m_vRaceWheels.empty())
    {
        std::fprintf(stderr, "showroom: \"Wheels\" holds no %s wheel\n",
                     m_vShowroomWheels.empty() ? "showroom" : "race");
        return s_iMissing;
    }
    return 0;
}

void HvShowRoomWheels::Show(int iSet) const
{
    if (iSet < 0 || iSet >= s_iSetCount)
    {
        return;
    }
    for (Graphics::GraphNode* pNode : m_vShowroomWheels)
    {
        QelUtils::SetModelVisible(pNode, iSet == 0);
    }
    for (Graphics::GraphNode* pNode : m_vRaceWheels)
    {
        QelUtils::SetModelVisible(pNode, iSet != 0);
    }
    // Sets 1 and 2 show the same nodes and differ only by this finish. For set 0 the call returns
    // at once and the hidden wheels keep their last paint.
    ApplyFinish(iSet, m_lRaceWheelPaints, m_xChromeBrush, m_xReflectionBlur);
}

void HvShowRoomWheels::ApplyFinish(int iSet, const std::list<Graphics::Material*>& lPaints,
                                   const Graphics::TextureManager::TextureHolder& xChromeBrush,
                                   const Graphics::TextureManager::TextureHolder& xReflectionBlur)
{
    // Set 0 has no finish and would index the table at -1.
    if (iSet != 1 && iSet != 2)
    {
        return;
    }
    static const Core::StringId s_oReflectionMap("ReflectionMap");
    static const Core::StringId s_oReflectionFactor("ReflectionFactor");
    static const Core::StringId s_oColor1("Color1");
    static const Core::StringId s_oColor2("Color2");
    static const Core::StringId s_oColorExternal("ColorExternal");
    const Finish& oFinish = s_aFinishes[iSet - 1];
    for (Graphics::Material* pMaterial : lPaints)
    {
        // The definition is changed in place, so whatever shares the material changes too; this is
        // why Collect asks for unique copies first.
        Graphics::MaterialDefinition& oDefinition = pMaterial->GetDefinition();
        oDefinition.SetTexture(s_oReflectionMap, oFinish.m_bChrome ? xChromeBrush : xReflectionBlur);
        oDefinition.SetFloat(s_oReflectionFactor, oFinish.m_fReflectionFactor);
        oDefinition.SetVector(s_oColor1, oFinish.m_vColor1);
        oDefinition.SetVector(s_oColor2, oFinish.m_vColor2);
        oDefinition.SetVector(s_oColorExternal, oFinish.m_vColorExternal);
    }
}
