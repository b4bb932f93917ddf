/*
 * Exercises loading materials from files: the result codes, what happens to the caller's holder,
 * and how parameters are read. Files are written through the fixture and loaded by virtual path,
 * whose case does not matter for finding them. A holder changes only when a load succeeds, so the
 * tests look at the holder as well as the code.
 */
#include "Corvane/Graphics/MaterialManager.h"

#include "Corvane/Core/ResultCode.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;
using Graphics::MaterialManager;

namespace
{

class MaterialManagerTest : public Core::Testing::EngineFixture
{
protected:
    // Bound while the fixture object is constructed, which is before SetUp runs, so the manager
    // must already exist by then.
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
    // The two paths differ only in case and reach the same file, yet the loads give separate
    // resources, so changing one material's parameters does not touch the other's.
    ASSERT_EQ(Graphics::GetMaterialManager()->Load("DATA:/EFFECTS/SPLIT.CMA", pFirst), CV_OK);
    ASSERT_EQ(m_rMaterials.Load("DATA:/Effects/Split.cma", pSecond), CV_OK);
    EXPECT_NE(pFirst->GetResource(), pSecond->GetResource());
    EXPECT_EQ(pFirst->GetResource()->GetEffectName(), Core::StringId("GUI/AlphaSplit"));
    EXPECT_EQ(pFirst->GetResource()->GetPath().GetString(), "DATA:/EFFECTS/SPLIT.CMA");

    // The raw address is compared after the three failed loads to show that the holder was neither
    // emptied nor refilled.
    const auto* pKept = pFirst.Get();
    EXPECT_EQ(m_rMaterials.Load("DATA:/Effects/None.cma", pFirst), CV_E_MISSING);
    EXPECT_EQ(m_rMaterials.Load("DATA:/Effects/Bad.cma", pFirst), CV_E_FAILED);
    // The failure is registered under another spelling and still applies. Load passes the given
    // code on unchanged, even though this file loaded before.
    m_rMaterials.SetLoadFailure("DATA:/effects/split.CMA", 0x20001);
    EXPECT_EQ(m_rMaterials.Load("DATA:/Effects/Split.cma", pFirst), 0x20001);
    EXPECT_EQ(pFirst.Get(), pKept);
}

// A material file's parameters are numbers (floats) and lists of four numbers (vectors); any other value
// refuses the file.
TEST_F(MaterialManagerTest, AMaterialsParametersAreItsFloatsAndVectors)
{
    m_oData.WriteFile("Effects/Paint.cma",
                      "Effect = 'Paint'\nParameters = { Gloss = 0.5, Tint = {1, 0, 0.25, 1} }\n");
    MaterialManager::MaterialHolder pPaint;
    ASSERT_EQ(m_rMaterials.Load("DATA:/Effects/Paint.cma", pPaint), CV_OK);
    const Graphics::MaterialDefinition& oParameters = pPaint->GetResource()->GetDefinition();
    EXPECT_FLOAT_EQ(oParameters.GetFloat(Core::StringId("Gloss")), 0.5f);
    EXPECT_EQ(oParameters.GetVector(Core::StringId("Tint")), Math::Vector4(1.0f, 0.0f, 0.25f, 1.0f));
    // One entry in each list shows that Tint is not also counted as a float, nor Gloss as a
    // vector.
    EXPECT_EQ(oParameters.GetFloats().size(), 1u);
    EXPECT_EQ(oParameters.GetVectors().size(), 1u);

    // In order: no table, three numbers instead of four, a string, a value without a name, and a
    // list with a string in it.
    const char* aszRefused[] = {"Parameters = 1", "Parameters = { Tint = {1, 0, 0} }",
                                "Parameters = { Tint = 'red' }", "Parameters = { 0.5 }",
                                "Parameters = { Tint = {1, 0, 0, 'a'} }"};
    for (const char* szRefused : aszRefused)
    {
        SCOPED_TRACE(szRefused);
        // The same file is overwritten on each pass, so each load has to read the current text.
        m_oData.WriteFile("Effects/Bad.cma", std::string("Effect = 'Paint'\n") + szRefused + "\n");
        // A new holder starts empty, so finding it empty afterwards means the refused load stored
        // nothing.
        MaterialManager::MaterialHolder pBad;
        EXPECT_EQ(m_rMaterials.Load("DATA:/Effects/Bad.cma", pBad), CV_E_FAILED);
        EXPECT_FALSE(pBad);
    }
}
