#include "Corvane/Graphics/MaterialManager.h"

#include "Corvane/Core/ResultCode.h"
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

// Each load is a material of its own, with the file's effect; a missing, refused or failing file leaves the
// holder as it was.
TEST_F(MaterialManagerTest, EachLoadMakesAMaterialOfItsOwn)
{
    m_oData.WriteFile("Effects/Split.cma", "Effect = 'GUI/AlphaSplit'\n");
    m_oData.WriteFile("Effects/Bad.cma", "Effect = 'GUI/AlphaSplit'\nColor = 1\n");
    MaterialManager::MaterialHolder pFirst;
    MaterialManager::MaterialHolder pSecond;
    ASSERT_EQ(Graphics::GetMaterialManager()->Load("DATA:/EFFECTS/SPLIT.CMA", pFirst), CV_OK);
    ASSERT_EQ(m_rMaterials.Load("DATA:/Effects/Split.cma", pSecond), CV_OK);
    EXPECT_NE(pFirst->GetResource(), pSecond->GetResource());
    EXPECT_EQ(pFirst->GetResource()->GetEffectName(), Core::StringId("GUI/AlphaSplit"));
    EXPECT_EQ(pFirst->GetResource()->GetPath().GetString(), "DATA:/EFFECTS/SPLIT.CMA");

    const auto* pKept = pFirst.Get();
    EXPECT_EQ(m_rMaterials.Load("DATA:/Effects/None.cma", pFirst), CV_E_MISSING);
    EXPECT_EQ(m_rMaterials.Load("DATA:/Effects/Bad.cma", pFirst), CV_E_FAILED);
    m_rMaterials.SetLoadFailure("DATA:/effects/split.CMA", 0x20001);
    EXPECT_EQ(m_rMaterials.Load("DATA:/Effects/Split.cma", pFirst), 0x20001);
    EXPECT_EQ(pFirst.Get(), pKept);
}
