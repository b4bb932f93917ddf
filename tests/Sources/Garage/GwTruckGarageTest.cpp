// The garage trucks of the menu level, through the real components on the sample models: the body parts
// built per cab variant, the cab switch, the bodywork of a set-up and the paint on each truck's own
// materials; and a body part's look on a small fixture model, for every variant mask.

#include "Sources/Garage/GwTruckGarage.h"

#include "Corvane/Core/VirtualPath.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Input/InputScript.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/Garage/GwGarage.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/TruckShaderNames.h"
#include "Sources/TruckBody/TruckBodyPartDef.h"
#include "Sources/TruckBody/TruckBodyPartTables.h"
#include "Sources/Tuning/TruckUpgradeConfig.h"
#include "tests/Support/Game/MenuLevelFixture.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

constexpr int A = TruckPartMeshes::s_iCodeA;
constexpr int B = TruckPartMeshes::s_iCodeB;

class GwTruckGarageTest : public MenuLevelFixture
{
protected:
    void SetUp() override
    {
        MenuLevelFixture::SetUp();
        LoadMenuLevel();
        ASSERT_NE(g_pGwGarage, nullptr);
    }

    static GwTruckGarage& Truck(int iModel, int iSlot = 0) { return *g_pGwGarage->GetTruck(iSlot, iModel); }
    static Graphics::GraphNode* Node(const GwTruckGarage& oTruck, const std::string& sName)
    {
        return oTruck.GetOwner().GetComponent<GameServices::Mesh>()->GetNode()->Find(Core::StringId(sName));
    }
    static bool Shown(const GwTruckGarage& oTruck, const std::string& sName)
    {
        const Graphics::GraphNode* pNode = Node(oTruck, sName);
        return pNode != nullptr && pNode->IsVisible();
    }
    // The body codes of the truck's first iCount parts.
    static std::vector<int> Codes(const GwTruckGarage& oTruck, int iCount)
    {
        std::vector<int> vCodes;
        for (int iPart = 0; iPart < iCount; ++iPart)
        {
            vCodes.push_back(oTruck.GetPart(iPart).m_iBodyCode);
        }
        return vCodes;
    }
};

TruckUpgradeData Bodywork(unsigned int uElement, unsigned int uRank, std::initializer_list<int> lPositions)
{
    TruckUpgradeData oUpgrade;
    oUpgrade.m_uCategory = TruckUpgradeData::s_uCategoryBodywork;
    oUpgrade.m_uElement = uElement;
    oUpgrade.m_uRank = uRank;
    oUpgrade.m_uTruck = TruckTypeEnum::COE_2;
    int i = 0;
    for (const int iPosition : lPositions)
    {
        oUpgrade.m_aPositions[i++] = iPosition;
    }
    return oUpgrade;
}

} // namespace

// Every truck of every slot is built from its model's table with both looks of its cab in place, takes
// racer 0's paint on materials of its own, and the garage keeps them all hidden.
TEST_F(GwTruckGarageTest, TheMenuLevelBuildsFourSlotsOfTheSixModelsAllHidden)
{
    for (int iSlot = 0; iSlot < GwGarage::s_iSlotCount; ++iSlot)
    {
        ASSERT_EQ(g_pGwGarage->GetTruckCount(iSlot), 6);
        for (int iModel = 0; iModel < 6; ++iModel)
        {
            const GwTruckGarage& oTruck = Truck(iModel, iSlot);
            SCOPED_TRACE(std::to_string(iSlot) + "/" + std::to_string(iModel));
            EXPECT_EQ(oTruck.GetTruckType(), iModel);
            EXPECT_FALSE(oTruck.IsVisible());
            EXPECT_FALSE(oTruck.GetOwner().GetComponent<GameServices::Mesh>()->GetNode()->IsVisible());
            EXPECT_EQ(oTruck.GetPartCount(), static_cast<int>(GetTruckBodyPartCount(iModel)));
            EXPECT_EQ(oTruck.GetCabCode(), A);
            EXPECT_FALSE(oTruck.GetPaintMaterials().empty());
            EXPECT_EQ(oTruck.GetPaint().m_iPresetIndex, g_pGwRaceManager->GetRacerPaint(0).m_iPresetIndex);
        }
    }
}

// One row per variant mask and body code: which of the part's meshes show once it is built (at most the
// clean one of the variant in use), on a fixture model that has every look of every variant.
TEST(TruckPartMeshesTest, BuildShowsTheCleanLookOfTheVariantInUse)
{
    Core::Testing::QuietDataChecks oQuiet;
    GameServices::Actor oActor{"Truck", 1, nullptr};
    GameServices::Mesh oMesh{oActor};
    oMesh.SetModelName("Root");
    std::vector<std::string> vLines = {"Dummy_Door"};
    for (const char* szPrefix : {"", "A_", "B_"})
    {
        for (const char* szLook : {"_Clean", "_Damage", "_Break"})
        {
            vLines.push_back(std::string(szPrefix) + "Door" + szLook + " 0 0 0 1 Dummy_Door");
        }
    }
    oMesh.SetNodeLines(vLines);
    struct Case
    {
        int iMask;
        int iCode;
        const char* szShown; // the one clean mesh shown; empty for none
        bool bVisible;
    };
    const Case aCases[] = {{1, A, "Door_Clean", true},
                           {1, B, "Door_Clean", true},
                           {17, A, "A_Door_Clean", true},
                           {17, B, "", false},
                           {33, A, "", false},
                           {33, B, "B_Door_Clean", true},
                           {49, A, "A_Door_Clean", true},
                           {49, B, "B_Door_Clean", true}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(std::to_string(oCase.iMask) + "/" + std::to_string(oCase.iCode));
        for (const std::string& sLine : vLines)
        {
            oMesh.GetNode()->Find(Core::StringId(sLine.substr(0, sLine.find(' '))))->SetVisible(true);
        }
        TruckBodyPartDef oDef;
        oDef.m_sName = "Door";
        oDef.m_iVariantMask = oCase.iMask;
        TruckPartMeshes oPart;
        ASSERT_EQ(oPart.Build(oDef, oMesh.GetNode(), oCase.iCode), 0);
        EXPECT_EQ(oPart.m_bVisible, oCase.bVisible);
        EXPECT_EQ(oPart.m_iBodyCode, oCase.iCode);
        for (std::size_t uLine = 1; uLine < vLines.size(); ++uLine)
        {
            const std::string sName = vLines[uLine].substr(0, vLines[uLine].find(' '));
            // The meshes of a variant the part does not have are not its own: they stay as they were.
            const std::string sPrefix = sName.substr(0, sName.find("Door"));
            const bool bOwn = oCase.iMask == 1    ? sPrefix.empty()
                              : oCase.iMask == 17 ? sPrefix == "A_"
                              : oCase.iMask == 33 ? sPrefix == "B_"
                                                  : !sPrefix.empty();
            EXPECT_EQ(oMesh.GetNode()->Find(Core::StringId(sName))->IsVisible(),
                      bOwn ? sName == oCase.szShown : true)
                << sName;
        }
    }
    TruckBodyPartDef oDef;
    oDef.m_sName = "Door";
    TruckPartMeshes oPart;
    for (const int iMask : {0, 48})
    {
        oDef.m_iVariantMask = iMask;
        EXPECT_NE(oPart.Build(oDef, oMesh.GetNode(), A), 0) << "mask " << iMask;
    }
    oDef.m_iVariantMask = 1;
    EXPECT_NE(oPart.Build(oDef, oMesh.GetNode(), 49), 0) << "a code that is no variant";
    EXPECT_NE(oPart.Build(oDef, nullptr, A), 0);
    oDef.m_sName = "Hood";
    EXPECT_NE(oPart.Build(oDef, oMesh.GetNode(), A), 0) << "no Dummy_ node";
}

// A two-cab model swaps its cabs and its two-look parts; a one-cab model keeps its cab and switches only
// its variant parts. A code already in force and one that is no variant change nothing.
TEST_F(GwTruckGarageTest, SetCabCodeSwitchesThePartsAndTheCabOfItsModel)
{
    GwTruckGarage& oTwoCabs = Truck(TruckTypeEnum::COE_2);
    oTwoCabs.SetVisible(true);
    EXPECT_TRUE(Shown(oTwoCabs, "A_Cab"));
    EXPECT_FALSE(Shown(oTwoCabs, "B_Cab"));
    EXPECT_FALSE(oTwoCabs.IsOtherCabCode(A));
    EXPECT_TRUE(oTwoCabs.IsOtherCabCode(B));
    EXPECT_FALSE(oTwoCabs.IsOtherCabCode(49));
    oTwoCabs.SetCabCode(B);
    EXPECT_EQ(oTwoCabs.GetCabCode(), B);
    EXPECT_TRUE(oTwoCabs.IsOtherCabCode(A));
    EXPECT_FALSE(Shown(oTwoCabs, "A_Cab"));
    EXPECT_TRUE(Shown(oTwoCabs, "B_Cab"));
    EXPECT_TRUE(Shown(oTwoCabs, "B_Front_Clean")) << "a part of both looks";
    EXPECT_FALSE(Shown(oTwoCabs, "A_Front_Clean"));
    EXPECT_TRUE(Shown(oTwoCabs, "Left_Door_Clean")) << "a part of one look";
    EXPECT_TRUE(Shown(oTwoCabs, "B_Spoiler_Clean")) << "a part of cab B only, shown with it";
    oTwoCabs.SetCabCode(B);
    oTwoCabs.SetCabCode(0);
    EXPECT_EQ(oTwoCabs.GetCabCode(), B);
    EXPECT_TRUE(Shown(oTwoCabs, "B_Cab"));
    oTwoCabs.SetCabCode(A);
    EXPECT_TRUE(Shown(oTwoCabs, "A_Cab"));
    EXPECT_FALSE(Shown(oTwoCabs, "B_Cab"));
    EXPECT_FALSE(Shown(oTwoCabs, "B_Spoiler_Clean"));

    GwTruckGarage& oOneCab = Truck(TruckTypeEnum::COE_1);
    oOneCab.SetVisible(true);
    oOneCab.SetCabCode(B);
    EXPECT_EQ(oOneCab.GetCabCode(), B);
    EXPECT_TRUE(Shown(oOneCab, "Cab"));

    oTwoCabs.SetVisible(false);
    EXPECT_FALSE(Shown(oTwoCabs, "A_Cab"));
    EXPECT_FALSE(Shown(oTwoCabs, "A_Front_Clean"));
}

// Rank 0 fits the A look, rank 1 the B look on the rows the upgrade names (up to its first -1); rank 2 and
// rows past the model's parts change nothing; the cab stays.
TEST_F(GwTruckGarageTest, ApplyBodyworkSetsTheNamedPartsToTheirRanksLook)
{
    GwTruckGarage& oTruck = Truck(TruckTypeEnum::COE_2);
    oTruck.SetVisible(true);
    const TruckUpgradeData oRankB = Bodywork(1, 1, {0, 1, -1, 2});
    const TruckUpgradeData oRank2 = Bodywork(2, 2, {2, 3});
    const TruckUpgradeData oOutside = Bodywork(3, 1, {23, 40});
    TruckUpgradeConfig oSetup;
    for (const TruckUpgradeData* pUpgrade : {&oRankB, &oRank2, &oOutside})
    {
        oSetup.Equip(pUpgrade);
    }
    oTruck.ApplyBodywork(oSetup);
    EXPECT_EQ(Codes(oTruck, 4), (std::vector<int>{B, B, A, A}));
    EXPECT_TRUE(Shown(oTruck, "B_Left_Back_Clean"));
    EXPECT_FALSE(Shown(oTruck, "A_Left_Back_Clean"));
    EXPECT_TRUE(Shown(oTruck, "A_Cab"));
    const TruckUpgradeData oRankA = Bodywork(1, 0, {1});
    oSetup.Equip(&oRankA);
    oTruck.ApplyBodywork(oSetup);
    EXPECT_EQ(Codes(oTruck, 4), (std::vector<int>{B, A, A, A}));
}

// A preset's paint lands on every paint material of the truck, the ten values each; a paint of no preset or
// without a mask leaves them; a second truck of the model keeps its own paint.
TEST_F(GwTruckGarageTest, ApplyPaintWritesThePaintOnTheTrucksOwnMaterials)
{
    GwTruckGarage& oTruck = Truck(TruckTypeEnum::LN_1, 0);
    GwTruckGarage& oOther = Truck(TruckTypeEnum::LN_1, 1);
    const TruckPaint& oFirst = g_pGwRaceManager->GetColorPreset(0, TruckTypeEnum::LN_1, 0);
    const TruckPaint& oSecond = g_pGwRaceManager->GetColorPreset(0, TruckTypeEnum::LN_1, 1);
    ASSERT_NE(oFirst.m_pColor1, nullptr);
    ASSERT_NE(oSecond.m_pColor1, nullptr);
    oTruck.ApplyPaint(&oFirst);
    oOther.ApplyPaint(&oSecond);
    const auto Vector = [](const Graphics::Material* pMaterial, const char* szName)
    { return pMaterial->GetDefinition().GetVector(Core::StringId(szName)); };
    for (const Graphics::Material* pMaterial : oTruck.GetPaintMaterials())
    {
        const Graphics::MaterialDefinition& oDefinition = pMaterial->GetDefinition();
        EXPECT_TRUE(oDefinition.GetTexture(Core::StringId("MaskMap")) == oFirst.m_xMaskMap);
        EXPECT_EQ(oDefinition.GetFloat(Core::StringId("ReflectionFactor")), oFirst.m_fReflectionFactor);
        EXPECT_TRUE(oDefinition.HasFloat(Core::StringId("StickerReflectionFactor")));
        EXPECT_EQ(Vector(pMaterial, "ColorParam"), oFirst.m_vColorParam);
        EXPECT_EQ(Vector(pMaterial, "ColorStart"), oFirst.m_pColor1->m_vStart);
        EXPECT_EQ(Vector(pMaterial, "ColorEnd"), oFirst.m_pColor1->m_vEnd);
        EXPECT_EQ(Vector(pMaterial, "ColorStart2"), oFirst.m_pColor2->m_vStart);
        EXPECT_EQ(Vector(pMaterial, "ColorEnd2"), oFirst.m_pColor2->m_vEnd);
        EXPECT_EQ(Vector(pMaterial, "ColorStart3"), oFirst.m_pColor3->m_vStart);
        EXPECT_EQ(Vector(pMaterial, "ColorEnd3"), oFirst.m_pColor3->m_vEnd);
    }
    for (const Graphics::Material* pMaterial : oOther.GetPaintMaterials())
    {
        EXPECT_EQ(Vector(pMaterial, "ColorStart"), oSecond.m_pColor1->m_vStart);
    }
    TruckPaint oNoPreset = oSecond;
    oNoPreset.m_iPresetIndex = -1;
    TruckPaint oNoMask = oSecond;
    oNoMask.m_xMaskMap = {};
    for (const TruckPaint* pPaint : std::initializer_list<const TruckPaint*>{&oNoPreset, &oNoMask, nullptr})
    {
        oTruck.ApplyPaint(pPaint);
        EXPECT_EQ(oTruck.GetPaint().m_iPresetIndex, oFirst.m_iPresetIndex);
        EXPECT_EQ(Vector(oTruck.GetPaintMaterials().front(), "ColorStart"), oFirst.m_pColor1->m_vStart);
    }
}

// The quick race's truck selection, played by an input script from its circuit screen (where the menu level
// opens a quick race): the garage truck of the chosen model shows in slot 0 wearing the model's presets in
// its own paint materials as the player moves through them.
TEST_F(GwTruckGarageTest, TheTruckScreenPaintsTheChosenModelWithItsPresets)
{
    m_pEngine->m_bTitlePassed = true;
    m_pEngine->SetMode(1);
    LoadMenuLevel();
    ASSERT_EQ(g_pGwMain->GetState(), E_FRONT_END_CIRCUIT_SELECTION);
    Input::InputScript oScript;
    ASSERT_EQ(oScript.Load(Core::VirtualPath("DATA:/INPUT/TRUCK_PAINT.LUA"), s_fFrame), 0);
    long long iFrame = 0;
    const auto RunTo = [&](float fTime)
    {
        for (; iFrame <= static_cast<long long>(fTime * 60.0f); ++iFrame)
        {
            Input::InputManager::GetInstance().BeginFrame();
            oScript.Advance(iFrame, Input::InputManager::GetInstance());
            m_pEngine->RunFrame(s_fFrame);
        }
    };
    // The first colour's start of every paint material of the truck.
    const auto Colors = [](const GwTruckGarage& oTruck)
    {
        std::vector<Math::Vector4> vColors;
        for (const Graphics::Material* pMaterial : oTruck.GetPaintMaterials())
        {
            vColors.push_back(pMaterial->GetDefinition().GetVector(TruckShaderNames::s_oColorStart));
        }
        return vColors;
    };
    const auto Preset = [](int iPreset)
    {
        const TruckPaint oPaint = g_pGwRaceManager->GetColorPreset(0, TruckTypeEnum::LN_1, iPreset);
        return std::vector<Math::Vector4>(Truck(TruckTypeEnum::LN_1).GetPaintMaterials().size(),
                                          oPaint.m_pColor1->m_vStart);
    };

    RunTo(2.5f);
    ASSERT_EQ(g_pGwMain->GetState(), E_FRONT_END_TRUCK_SELECTION);
    const GwTruckGarage& oShown = Truck(TruckTypeEnum::LN_1);
    EXPECT_TRUE(oShown.IsVisible());
    const int iStart = oShown.GetPaint().m_iPresetIndex;
    EXPECT_EQ(iStart, g_pGwRaceManager->GetColorPresetCount(TruckTypeEnum::LN_1) - 1)
        << "the screen starts on the last";
    EXPECT_EQ(Colors(oShown), Preset(iStart));
    RunTo(3.8f);
    EXPECT_EQ(oShown.GetPaint().m_iPresetIndex, 0);
    EXPECT_EQ(Colors(oShown), Preset(0));
    RunTo(5.0f);
    EXPECT_EQ(oShown.GetPaint().m_iPresetIndex, 2);
    EXPECT_EQ(Colors(oShown), Preset(2));
    EXPECT_NE(Preset(2), Preset(0));
}
