// The editor's paint tool on the truck-fitting level: its paint truck built on materials of its own, the
// colour tables loaded, the truck painted from racer 0's paint when the level is set up, again on each edit
// of a colour range or reflection but not of a name, and again once the truck has changed model.

#include "Sources/Garage/GwTuningColorParams.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/MaterialDefinition.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Garage/GwTunningTruckColor.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/TruckShaderNames.h"
#include "Sources/Truck/TruckTypeEnum.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/Game/MenuLevelFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Corvane;
using Math::Color;
using Math::Vector4;

namespace
{

constexpr std::uint32_t s_uToolUID = 13;

class GwTuningColorParamsTest : public MenuLevelFixture
{
protected:
    void SetUp() override
    {
        MenuLevelFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadLevelFile("DATA:/LEVELS/TUNING/TUNING.CLM"));
        GameServices::Actor* pActor = GameServices::ObjectFactory::GetActorByUID(s_uToolUID);
        ASSERT_NE(pActor, nullptr);
        m_pTool = pActor->GetComponent<GwTuningColorParams>();
        ASSERT_NE(m_pTool, nullptr);
        m_pTruck = m_pTool->GetTruck();
        ASSERT_NE(m_pTruck, nullptr);
        ASSERT_FALSE(m_pTruck->GetPaintMaterials().empty());
    }

    // The first paint material's values.
    Graphics::MaterialDefinition& Paint() const
    {
        return m_pTruck->GetPaintMaterials().front()->GetDefinition();
    }

    GwTuningColorParams* m_pTool = nullptr;
    GwTunningTruckColor* m_pTruck = nullptr;
};

} // namespace

// The level's paint truck is COE_1 in its A cab, the tool has its two tables, and the truck wears racer 0's
// colours and reflections, written in the shader's order and without "ColorParam".
TEST_F(GwTuningColorParamsTest, TheLevelPaintsTheTruckWithRacerZerosPaint)
{
    EXPECT_EQ(m_pTruck->GetDisplay().GetPartCount(), 23);
    EXPECT_EQ(m_pTruck->GetCabCode(), 17);
    EXPECT_GT(m_pTool->GetColors().GetCount(), 0u);
    EXPECT_GT(m_pTool->GetMaskMaps().GetCount(), 0u);

    const TruckPaint& oPaint = g_pGwRaceManager->GetRacerPaint(0);
    ASSERT_TRUE(oPaint.IsComplete());
    const Graphics::MaterialDefinition& oDefinition = Paint();
    EXPECT_FLOAT_EQ(oDefinition.GetFloat(TruckShaderNames::s_oReflectionFactor), oPaint.m_fReflectionFactor);
    EXPECT_EQ(oDefinition.GetVector(TruckShaderNames::s_oColorStart), oPaint.m_pColor1->m_vStart);
    EXPECT_EQ(oDefinition.GetVector(TruckShaderNames::s_oColorEnd2), oPaint.m_pColor2->m_vEnd);
    EXPECT_EQ(oDefinition.GetVector(TruckShaderNames::s_oColorStart3), oPaint.m_pColor3->m_vStart);
    std::vector<Core::StringId> vWritten;
    for (const auto& [oName, vValue] : oDefinition.GetVectors())
    {
        vWritten.push_back(oName);
    }
    EXPECT_EQ(vWritten, (std::vector<Core::StringId>{
                            TruckShaderNames::s_oColorStart, TruckShaderNames::s_oColorEnd,
                            TruckShaderNames::s_oColorStart2, TruckShaderNames::s_oColorEnd2,
                            TruckShaderNames::s_oColorStart3, TruckShaderNames::s_oColorEnd3}));
}

// An edit of a colour range or a reflection repaints every paint material; an edit of a colour's name does
// not, and the tool never touches "ColorParam".
TEST_F(GwTuningColorParamsTest, ColourRangesRepaintAndColourNamesDoNot)
{
    const Vector4 vParam(7.0f, 6.0f, 5.0f, 4.0f);
    for (Graphics::Material* pMaterial : m_pTruck->GetPaintMaterials())
    {
        pMaterial->GetDefinition().SetVector(TruckShaderNames::s_oColorParam, vParam);
    }
    const Vector4 vBefore = Paint().GetVector(TruckShaderNames::s_oColorStart2);

    Core::Testing::SetProperty(*m_pTool, "Color 2", std::string("Deep_Red"));
    Core::Testing::SetProperty(*m_pTool, "Color 1", std::string("Deep_Blue"));
    EXPECT_EQ(Paint().GetVector(TruckShaderNames::s_oColorStart2), vBefore);

    Core::Testing::SetProperty(*m_pTool, "Color 2 Start", Color(0.1f, 0.2f, 0.3f, 0.4f));
    Core::Testing::SetProperty(*m_pTool, "StickerReflection", 0.75f);
    for (Graphics::Material* pMaterial : m_pTruck->GetPaintMaterials())
    {
        const Graphics::MaterialDefinition& oDefinition = pMaterial->GetDefinition();
        EXPECT_EQ(oDefinition.GetVector(TruckShaderNames::s_oColorStart2), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
        EXPECT_FLOAT_EQ(oDefinition.GetFloat(TruckShaderNames::s_oStickerReflectionFactor), 0.75f);
        EXPECT_EQ(oDefinition.GetVector(TruckShaderNames::s_oColorParam), vParam);
    }
}

// Another model rebuilds the truck on fresh copies of its materials; the next frame paints them.
TEST_F(GwTuningColorParamsTest, TheToolPaintsTheTruckAgainOnceItChangedModel)
{
    Core::Testing::SetProperty(*m_pTool, "Color 1 Start", Color(0.5f, 0.25f, 0.125f, 1.0f));
    const Graphics::Material* pBefore = m_pTruck->GetPaintMaterials().front();
    Core::Testing::SetProperty<Core::GenericStringEnum>(*m_pTruck, "TruckType",
                                                        TruckTypeEnum(TruckTypeEnum::LN_1));
    ASSERT_FALSE(m_pTruck->GetPaintMaterials().empty());
    EXPECT_NE(m_pTruck->GetPaintMaterials().front(), pBefore);
    // Marks the fresh copies, so that the frame's paint shows.
    for (Graphics::Material* pMaterial : m_pTruck->GetPaintMaterials())
    {
        pMaterial->GetDefinition().SetVector(TruckShaderNames::s_oColorStart, Vector4());
    }
    m_pEngine->RunFrame(s_fFrame);
    for (const Graphics::Material* pMaterial : m_pTruck->GetPaintMaterials())
    {
        EXPECT_EQ(pMaterial->GetDefinition().GetVector(TruckShaderNames::s_oColorStart),
                  Vector4(0.5f, 0.25f, 0.125f, 1.0f));
    }
    m_pEngine->RunFrame(s_fFrame);
    Paint().SetVector(TruckShaderNames::s_oColorStart, Vector4());
    m_pEngine->RunFrame(s_fFrame);
    EXPECT_EQ(Paint().GetVector(TruckShaderNames::s_oColorStart), Vector4())
        << "the same model: no new paint";
}

// A tool linked to no truck paints nothing and keeps its values.
TEST(GwTuningColorParamsProbeTest, WithoutATruckNothingIsPainted)
{
    Core::Testing::ComponentProbe oProbe(&Core::Testing::Make<GwTuningColorParams>);
    EXPECT_EQ(oProbe.As<GwTuningColorParams>().GetTruck(), nullptr);
    oProbe.Set("Color 3 End", Color(0.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(oProbe.Read<Color>("Color 3 End"), Color(0.0f, 0.5f, 0.0f, 1.0f));
}

namespace
{

class GwTuningColorParamsTablesTest : public Core::Testing::EngineFixture
{
};

} // namespace

// Without its tables the tool's Start fails with a report naming the colour file; it writes no file, keeps
// the colours it had, and a level then paints nothing with it (no truck is linked).
TEST_F(GwTuningColorParamsTablesTest, StartWithoutItsTablesFailsAndSaysWhichFile)
{
    const struct
    {
        const char* szCase;
        const char* szFile; // null: no colour file
        std::size_t uColors;
    } aCases[] = {
        {"no colour file", nullptr, 0},
        {"a colour file that does not run", "TruckColors = {", 0},
        {"no mask table", "TruckColors = { RED = { Start = { 1, 0, 0 }, End = { 1, 0.2, 0.2 } } }", 1},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szCase);
        std::filesystem::remove(m_oData.GetPath() / "Tuning" / "TRUCKCOLOR.CFG");
        if (oCase.szFile)
        {
            m_oData.WriteFile("Tuning/TRUCKCOLOR.CFG", oCase.szFile);
        }
        Core::DataCheck::ClearReports();
        Core::Testing::ComponentProbe oProbe(&Core::Testing::Make<GwTuningColorParams>);
        oProbe.Set("Color 1 Start", Color(0.25f, 0.5f, 0.75f, 1.0f));
        GwTuningColorParams& oTool = oProbe.As<GwTuningColorParams>();

        EXPECT_EQ(oTool.Start(QelGameContext::GetInstance()), CV_E_FAILED);
        const std::vector<Core::DataCheckReport> vReports = Core::DataCheck::GetReports();
        ASSERT_FALSE(vReports.empty());
        EXPECT_EQ(vReports.back().m_sContext, "tuning table TUNING:/TRUCKCOLOR.CFG");
        EXPECT_EQ(oTool.GetColors().GetCount(), oCase.uColors);
        EXPECT_EQ(oTool.GetMaskMaps().GetCount(), 0u);
        EXPECT_EQ(oProbe.Read<Color>("Color 1 Start"), Color(0.25f, 0.5f, 0.75f, 1.0f));
        oTool.ApplyToTruck();
        const std::filesystem::path oFile = m_oData.GetPath() / "Tuning" / "TRUCKCOLOR.CFG";
        EXPECT_EQ(std::filesystem::exists(oFile), oCase.szFile != nullptr);
        if (oCase.szFile)
        {
            EXPECT_EQ(std::filesystem::file_size(oFile), std::string(oCase.szFile).size());
        }
    }
}
