// The newer Brisa's model: its body and second paint found by their node names, repainted from the two
// paint lists, and its two wheel sets with the race wheels' finishes.

#include "Sources/Showroom/HvNewModelAnim.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/Material.h"
#include "Sources/Showroom/HvVehicle.h"
#include "tests/Support/Game/ModelCarFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;

namespace
{

const Core::StringId TINT("Tint");

// The body's named paint meshes (and one that is not paint), and the part that carries the wheel sets,
// the details and the second paint list.
const std::string s_sBrisaBody =
    "    { Class = 'Mesh', Properties = { Model = 'K220_50', Nodes = {'K220_50_117 0 0 0 1', "
    "'K220_50_69 0 0 0 1', 'K220_50_57 0 0 0 1', 'K220_50_105 0 0 0 1', 'K220_50_71 0 0 0 1', "
    "'Chassis 0 0 0 1'} } },\n";
const std::string s_sWheelsPart =
    "      { Name = 'K220_50_Wheels', UID = 190, Components = {\n"
    "        { Class = 'Mesh', Properties = { Model = 'K220_50_Wheels', Nodes = {"
    "'K220_Wheel_Showroom_00 0 0 0 1', 'K220_Wheel_Showroom_03 0 0 0 1', 'K220_Wheel_Race_27 0 0 0 1', "
    "'K220_Wheel_Race_25 0 0 0 2:METALLICCARPAINT', 'K220_50_110 0 0 0 1'} } },\n"
    "        { Class = 'RcMaterialInterpolator', Properties = { Materials = {'DATA:/Effects/Grey.cma', "
    "'DATA:/Effects/Gold.cma'}, ['Material to change'] = 'DATA:/Effects/Car.cma' } } } },\n";

class HvNewModelAnimTest : public ModelCarFixture
{
protected:
    void SetUp() override
    {
        ModelCarFixture::SetUp();
        m_oData.WriteFile("Effects/Grey.cma",
                          "Effect = 'TRUCKPAINTMASK'\nParameters = { Tint = {0.5, 0.5, 0.5, 1} }\n");
        m_oData.WriteFile("Effects/Gold.cma",
                          "Effect = 'TRUCKPAINTMASK'\nParameters = { Tint = {1, 0.8, 0, 1} }\n");
        const std::string sRoot = s_sBrisaBody + s_sPaints + s_sRootAnimation;
        WriteLevel("BRISA", sRoot, s_sWheelsPart, s_sBody + s_sPaints + s_sRootAnimation, "");
        WriteLevel("NO_DETAILS", sRoot, "", s_sBody + s_sPaints + s_sRootAnimation, "");
    }
    static Math::Vector4 Tint(const Graphics::Material* pMaterial)
    {
        return pMaterial->GetDefinition().GetVector(TINT);
    }
};

} // namespace

TEST_F(HvNewModelAnimTest, ThePaintsTakeTheirEntriesAndTheWheelSetsTheirFinishes)
{
    Load("BRISA");
    HvNewModelAnim oModel(m_pOwner, m_pOwner, false);
    ASSERT_EQ(oModel.Init(), CV_OK);
    // Three body meshes; the second paint: two body meshes, the painted showroom wheel and a detail.
    ASSERT_EQ(oModel.GetPaintMaterials().size(), 3u);
    ASSERT_EQ(oModel.GetSecondaryPaintMaterials().size(), 4u);
    EXPECT_EQ(oModel.GetShowroomWheelNodes().size(), 2u);
    EXPECT_EQ(oModel.GetRaceWheelNodes().size(), 2u);
    EXPECT_EQ(oModel.GetMetallicWheelMaterials().size(), 2u);

    oModel.SetColour(1);
    for (const Graphics::Material* pPaint : oModel.GetPaintMaterials())
    {
        EXPECT_EQ(Tint(pPaint), Math::Vector4(0.0f, 0.0f, 1.0f, 1.0f));
        EXPECT_FLOAT_EQ(pPaint->GetDefinition().GetFloat(Core::StringId("Gloss")), 0.5f);
    }
    for (const Graphics::Material* pPaint : oModel.GetSecondaryPaintMaterials())
    {
        EXPECT_EQ(Tint(pPaint), Math::Vector4(1.0f, 0.8f, 0.0f, 1.0f));
    }
    // An entry past either list changes nothing.
    for (int iPast : {2, -1})
    {
        oModel.SetColour(iPast);
        EXPECT_EQ(Tint(oModel.GetPaintMaterials().front()), Math::Vector4(0.0f, 0.0f, 1.0f, 1.0f)) << iPast;
        EXPECT_EQ(Tint(oModel.GetSecondaryPaintMaterials().front()), Math::Vector4(1.0f, 0.8f, 0.0f, 1.0f));
    }

    struct Case
    {
        int iSet;
        bool bRaceShown;
        float fReflectionFactor;
        const Graphics::TextureManager::TextureHolder* pTexture;
    };
    const Case aCases[] = {{1, true, 0.1f, &m_pOwner->m_xReflectionBlurTexture},
                           {2, true, 0.4f, &m_pOwner->m_xChromeBrushTexture},
                           {0, false, 0.4f, &m_pOwner->m_xChromeBrushTexture}};
    ASSERT_TRUE(m_pOwner->m_xReflectionBlurTexture);
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.iSet);
        oModel.SetWheelSet(oCase.iSet);
        EXPECT_EQ(oModel.GetWheelSet(), oCase.iSet);
        EXPECT_EQ(oModel.GetRaceWheelNodes()[0]->IsVisible(), oCase.bRaceShown);
        EXPECT_EQ(oModel.GetShowroomWheelNodes()[0]->IsVisible(), !oCase.bRaceShown);
        for (const Graphics::Material* pWheel : oModel.GetMetallicWheelMaterials())
        {
            EXPECT_FLOAT_EQ(pWheel->GetDefinition().GetFloat(Core::StringId("ReflectionFactor")),
                            oCase.fReflectionFactor);
            EXPECT_EQ(pWheel->GetDefinition().GetTexture(Core::StringId("ReflectionMap")).Get(),
                      oCase.pTexture->Get());
        }
        // Hidden and shown again, the model shows the set's wheels only.
        oModel.SetVisible(false);
        EXPECT_FALSE(oModel.GetPartNodes()[0]->IsVisible());
        oModel.SetVisible(true);
        EXPECT_EQ(oModel.GetRaceWheelNodes()[1]->IsVisible(), oCase.bRaceShown);
        EXPECT_EQ(oModel.GetShowroomWheelNodes()[1]->IsVisible(), !oCase.bRaceShown);
    }
}

// No part carries the second paint list: the model cannot be painted and fails.
TEST_F(HvNewModelAnimTest, AModelWithoutTheSecondPaintListFails)
{
    Load("NO_DETAILS");
    HvNewModelAnim oModel(m_pOwner, m_pOwner, false);
    EXPECT_EQ(oModel.Init(), CV_E_FAILED);
}
