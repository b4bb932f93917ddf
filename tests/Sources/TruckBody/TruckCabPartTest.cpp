/*
 * Checks how a cab part passes its damage ratio on to the materials in its list, and what a reset
 * clears.
 */
#include "Sources/TruckBody/TruckCabPart.h"

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/Material.h"

#include <gtest/gtest.h>

using namespace Corvane;

TEST(TruckCabPartTest, TheShaderShowsTheWearAndAResetForgetsTheCab)
{
    // Declared before the part, so both materials are still alive when the part is destroyed.
    const Core::StrongPtr<Graphics::Material> pPaint(new Graphics::Material());
    const Core::StrongPtr<Graphics::Material> pBody(new Graphics::Material());
    Graphics::GraphNode oCab;
    TruckCabPart oPart;
    oPart.m_pCabNode = &oCab;
    oPart.m_lMaterials = {pPaint.Get(), pBody.Get()};
    oPart.m_fDamageRatio = 0.4f;
    oPart.UpdateDamageShader();
    for (const Graphics::Material* pMaterial : {pPaint.Get(), pBody.Get()})
    {
        // The ratio goes into z beside a fixed 2 in x, so 0.4 gives (2, 0, 0.4, 0) on both
        // materials.
        const Math::Vector4 vColor = pMaterial->GetDefinition().GetVector("ColorParam");
        EXPECT_EQ(vColor.x, 2.0f);
        EXPECT_EQ(vColor.y, 0.0f);
        EXPECT_EQ(vColor.z, 0.4f);
        EXPECT_EQ(vColor.w, 0.0f);
    }

    oPart.Reset();
    EXPECT_EQ(oPart.m_pCabNode, nullptr);
    EXPECT_EQ(oPart.m_fDamageRatio, 0.0f);
    EXPECT_TRUE(oPart.m_lMaterials.empty());
}
