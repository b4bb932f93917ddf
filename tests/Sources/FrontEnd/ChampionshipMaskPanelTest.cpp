/*
 * Builds the championship mask panel from a race record filled in by hand and inspects the
 * resulting HUD node, its material and its preview layers. The fixture supplies sample data and a
 * race key but no map, so each test decides whether the map is there. One test follows a full
 * build through to its release, the other the builds that lack a map, a record or a preview file.
 */
#include "Sources/FrontEnd/ChampionshipMaskPanel.h"

#include "Corvane/Core/ResultCode.h"
#include "Sources/Race/RaceData.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

class ChampionshipMaskPanelTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        UseSampleData();
        m_oRace.m_oKey = Core::StringId("CIRCUIT_A");
    }

    // A null holder gives "(none)", so comparing with a path also fails when no texture was set at
    // all.
    static std::string PathOf(const Graphics::TextureManager::TextureHolder& xTexture)
    {
        return xTexture ? xTexture->GetResource()->GetPath().GetString() : "(none)";
    }

    // Path and index vary while the channel stays fixed, which lets the layer check compare it
    // with a constant.
    static RacePathData Track(const char* szPreview, float fIndex)
    {
        RacePathData oPath;
        oPath.m_sPreview = szPreview;
        oPath.m_vPreviewChannel = Math::Vector4(0.0f, 1.0f, 0.0f, 0.0f);
        oPath.m_fPreviewIndex = fIndex;
        return oPath;
    }

    RaceData m_oRace;
};

} // namespace

// The map seen through the mask, one layer per track in order; a track without a preview, or with one the
// data cannot hold, gets the default texture.
TEST_F(ChampionshipMaskPanelTest, TheMapShowsThroughTheMaskWithALayerPerTrack)
{
    ASSERT_EQ(Graphics::GetTextureManager()->Load(m_oRace.m_xMap, "DATA:/TEXTURES/MAPS/CIRCUIT_A.CTX"), 0);
    // Each index equals the track's position, so the loop below can compare it with the layer
    // number. Only the first path leads to a texture the data holds.
    m_oRace.m_vPaths = {Track("DATA:/TEXTURES/MAPS/SPRINT_A.CTX", 0.0f), Track("", 1.0f),
                        Track("DATA:/../../etc/passwd", 2.0f), Track("/etc/passwd", 3.0f),
                        Track("PREVIEW_A1", 4.0f)};
    ChampionshipMaskPanel oPanel;
    ASSERT_EQ(oPanel.Build(&m_oRace), 0);
    ASSERT_TRUE(oPanel.m_pPanel);
    EXPECT_EQ(oPanel.m_pPanel->GetName().GetString(), "Map CIRCUIT_A");
    EXPECT_EQ(oPanel.m_pPanel->GetSize(), Math::V_VECTOR2_2);
    EXPECT_EQ(oPanel.m_pPanel->GetParent(), nullptr);
    const Graphics::MaterialDefinition* pMaterial = oPanel.m_pPanel->GetMaterial();
    ASSERT_NE(pMaterial, nullptr);
    EXPECT_EQ(oPanel.m_pPanel->GetMaterialResource()->GetPath().GetString(),
              "DATA:/Effects/GUIALPHASPLIT.CMA");
    EXPECT_EQ(PathOf(pMaterial->GetTexture(Core::StringId("AlphaMap"))),
              "DATA:/GUI/FLASH/MENUS/CHAMPIONSHIP_MASK.CTX");
    EXPECT_EQ(PathOf(pMaterial->GetTexture(Core::StringId("DiffuseMap"))),
              "DATA:/TEXTURES/MAPS/CIRCUIT_A.CTX");
    // The map travels through the material's DiffuseMap and the panel's own texture stays empty;
    // without a map the two swap roles.
    EXPECT_FALSE(oPanel.m_pPanel->GetTexture());
    ASSERT_EQ(oPanel.m_vLayers.size(), 5u);
    EXPECT_EQ(PathOf(oPanel.m_vLayers[0].m_xTexture), "DATA:/TEXTURES/MAPS/SPRINT_A.CTX");
    for (std::size_t uLayer = 1; uLayer < oPanel.m_vLayers.size(); ++uLayer)
    {
        EXPECT_EQ(PathOf(oPanel.m_vLayers[uLayer].m_xTexture), "") << uLayer << ": the default texture";
        EXPECT_FLOAT_EQ(oPanel.m_vLayers[uLayer].m_fIndex, static_cast<float>(uLayer));
    }
    EXPECT_EQ(oPanel.m_vLayers[0].m_vChannel, Math::Vector4(0.0f, 1.0f, 0.0f, 0.0f));

    // Build leaves the panel without a parent, so it is attached here to show that Release also
    // detaches it.
    Core::StrongPtr<Graphics::HudNode> pParent(new Graphics::HudNode());
    pParent->AddNode(oPanel.m_pPanel);
    oPanel.Release();
    EXPECT_TRUE(pParent->GetChildren().empty());
    EXPECT_FALSE(oPanel.m_pPanel);
    EXPECT_TRUE(oPanel.m_vLayers.empty());
}

// Without a map the panel shows grey stripes; without a record it is not built; a preview file that is
// missing ends the build with the load's code.
TEST_F(ChampionshipMaskPanelTest, WithoutAMapTheStripesShowGreyAndAMissingPreviewFails)
{
    m_oRace.m_vPaths = {Track("", 0.0f)};
    ChampionshipMaskPanel oPanel;
    EXPECT_EQ(oPanel.Build(nullptr), CV_E_FAILED);
    // The same panel is built again after the refused null record, so that refusal must leave it
    // usable.
    ASSERT_EQ(oPanel.Build(&m_oRace), 0);
    EXPECT_EQ(PathOf(oPanel.m_pPanel->GetTexture()), "DATA:/TEXTURES/GUI/BLACKSTRIPES.CTX");
    EXPECT_EQ(oPanel.m_pPanel->GetColor(), Math::Color(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_FALSE(oPanel.m_pPanel->GetMaterial()->GetTexture(Core::StringId("DiffuseMap")));
    ASSERT_EQ(oPanel.m_vLayers.size(), 1u);
    EXPECT_EQ(PathOf(oPanel.m_vLayers[0].m_xTexture), "");

    // This path is well formed but names no file, so the build fails instead of falling back to
    // the default texture. The panel exists by then, while no layer has been added.
    m_oRace.m_vPaths = {Track("DATA:/TEXTURES/GUI/NONE.CTX", 0.0f)};
    ChampionshipMaskPanel oFailed;
    EXPECT_EQ(oFailed.Build(&m_oRace), CV_E_MISSING);
    EXPECT_TRUE(oFailed.m_pPanel) << "what was built stays";
    EXPECT_TRUE(oFailed.m_vLayers.empty());
}
