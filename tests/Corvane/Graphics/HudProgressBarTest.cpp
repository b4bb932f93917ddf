/*
 * Follows a progress bar from its description to its fill ratio and its dump. The test writes a
 * small texture file and material file, loads both through their managers into the description,
 * and creates the gauge from that. The fill values are then applied in sequence to the same gauge,
 * and the last one kept appears in the dump.
 */
#include "Corvane/Graphics/HudProgressBar.h"

#include "Corvane/Graphics/HudNodeDesc.h"
#include "Corvane/Graphics/MaterialManager.h"
#include "Corvane/Graphics/TextureManager.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Corvane;
using Graphics::HudProgressBar;

namespace
{

class HudProgressBarTest : public Core::Testing::EngineFixture
{
};

} // namespace

// A gauge takes its texture, material, rectangle, mode and mask from its description and starts empty; its
// fill stays within 0 to 1 and a value that is no number leaves it; the dump shows all of it.
TEST_F(HudProgressBarTest, TheFillStaysWithinTheGaugeAndTheDumpShowsTheGauge)
{
    // Both files have to exist before the managers are asked to load them.
    m_oData.WriteFile("HUD/DASH.CTX", "-- a texture\n");
    m_oData.WriteFile("HUD/GAUGE.CMA", "Effect = 'Gui/ProgressBar'\n");
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("Gauge");
    ASSERT_EQ(Graphics::GetTextureManager()->Load(oDesc.m_xTexture, "DATA:/HUD/DASH.CTX"), 0);
    ASSERT_EQ(
        Graphics::GetMaterialManager()->Load(Core::VirtualPath("DATA:/HUD/GAUGE.CMA"), oDesc.m_pMaterial), 0);
    oDesc.m_vTextureRect = Math::Vector4(0.0f, 32.0f, 128.0f, 32.0f);
    oDesc.m_iProgressBarMode = 2;
    oDesc.m_vMaskOffset = Math::Vector2(128.0f, 0.0f);
    Core::StrongPtr<HudProgressBar> pGauge(new HudProgressBar());
    ASSERT_EQ(pGauge->Create(oDesc), 0);
    EXPECT_EQ(pGauge->GetFillRatio(), 0.0f);
    EXPECT_EQ(pGauge->GetMode(), 2);
    EXPECT_EQ(pGauge->GetMaskOffset(), Math::Vector2(128.0f, 0.0f));

    struct Case
    {
        float fGiven;
        float fFill;
    };
    // The order matters. 1.5 is cut to 1 and -0.5 raised to 0, then 0.75 is stored so that the NaN
    // after it has a known value to leave alone. Comparisons with NaN are false, so limiting to a
    // range does not by itself keep it out.
    const Case aCases[] = {{0.25f, 0.25f},
                           {1.5f, 1.0f},
                           {-0.5f, 0.0f},
                           {0.75f, 0.75f},
                           {std::numeric_limits<float>::quiet_NaN(), 0.75f}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.fGiven);
        pGauge->SetFillRatio(oCase.fGiven);
        EXPECT_EQ(pGauge->GetFillRatio(), oCase.fFill);
    }
    // The fill of 0.75 is the value that survived the NaN.
    EXPECT_EQ(pGauge->DumpTree(), "\"Gauge\" HudProgressBar visible=1 depth=0 texture=\"DATA:/HUD/DASH.CTX\" "
                                  "material=\"DATA:/HUD/GAUGE.CMA\" rect=(0,32,128,32) mode=2 mask=(128,0) "
                                  "fill=0.75\n");
}
