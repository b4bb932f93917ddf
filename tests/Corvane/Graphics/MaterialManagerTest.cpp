#include "Corvane/Graphics/MaterialManager.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/Material.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Corvane;
using Graphics::MaterialManager;

namespace
{

class MaterialManagerTest : public Core::Testing::EngineFixture
{
protected:
    MaterialManager& m_rMaterials = *Graphics::GetMaterialManager();
};

} // namespace

// A material file names its effect and nothing else; a refused or missing file leaves the holder as it was,
// and an injected failure is the load's result until it is lifted.
TEST_F(MaterialManagerTest, AMaterialKeepsItsPathAndItsEffect)
{
    m_oData.WriteFile("HUD/GAUGE.CMA", "-- the gauge\nEffect = 'Gui/ProgressBar'\n");
    MaterialManager::MaterialHolder pMaterial;
    ASSERT_EQ(Graphics::GetMaterialManager()->Load(Core::VirtualPath("DATA:/HUD/GAUGE.CMA"), pMaterial),
              CV_OK);
    ASSERT_TRUE(pMaterial);
    EXPECT_EQ(pMaterial->GetResource()->GetPath().GetString(), "DATA:/HUD/GAUGE.CMA");
    EXPECT_EQ(pMaterial->GetResource()->GetEffectName(), Core::StringId("Gui/ProgressBar"));

    const MaterialManager::MaterialHolder pKept = pMaterial;
    for (const char* szText : {"Effect = 3\n", "Effect = 'A'\nColor = 1\n", "Color = 1\n"})
    {
        SCOPED_TRACE(szText);
        m_oData.WriteFile("HUD/BAD.CMA", szText);
        EXPECT_EQ(m_rMaterials.Load(Core::VirtualPath("DATA:/HUD/BAD.CMA"), pMaterial), CV_E_FAILED);
        EXPECT_EQ(pMaterial, pKept);
    }
    EXPECT_EQ(m_rMaterials.Load(Core::VirtualPath("DATA:/HUD/NONE.CMA"), pMaterial), CV_E_MISSING);
    EXPECT_EQ(pMaterial, pKept);

    m_rMaterials.SetLoadFailure(Core::VirtualPath("data:/hud/gauge.cma"), CV_E_MISSING);
    EXPECT_EQ(m_rMaterials.Load(Core::VirtualPath("DATA:/HUD/GAUGE.CMA"), pMaterial), CV_E_MISSING);
    m_rMaterials.SetLoadFailure(Core::VirtualPath("DATA:/HUD/GAUGE.CMA"), 0);
    EXPECT_EQ(m_rMaterials.Load(Core::VirtualPath("DATA:/HUD/GAUGE.CMA"), pMaterial), CV_OK);
}
