/*
 * Checks helpers that reset a body description, collect the actors that have a clock, and list or
 * copy the materials with a given effect name below a node. The material tests share a small model
 * in which three paint slots use one holder, so a copy made for one slot can be told from a change
 * that reaches them all. The helper appends its finds to the caller's list, and the tests compare
 * that list with what the slots hold afterwards.
 */
#include "Common/Racing/Helpers/SceneHelpers.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/Mesh.h"
#include "Corvane/Physics/BodyDesc.h"
#include "Corvane/Qel/QelTime.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Corvane;
using Graphics::Material;
using Graphics::Mesh;

namespace
{

// A material class whose record has no creation function: it cannot be copied.
class FixedMaterial : public Material
{
    CV_CLASS_RECORD(FixedMaterial, Material);
};

// Makes a new holder on each call; slots share one only when the same pointer is passed to them,
// as SetUp does with the paint.
Core::StrongPtr<Mesh::MaterialHolder> Hold(Material* pMaterial)
{
    return Core::StrongPtr<Mesh::MaterialHolder>(new Mesh::MaterialHolder(pMaterial));
}

// A model: a plain root node holding mesh A (LOD 0: paint, glass; LOD 1: paint) with mesh B below it
// (LOD 0: paint). Every paint slot shares one material through one holder.
class SceneHelpersMaterialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pPaint->SetEffectName(PAINT);
        m_pGlass->SetEffectName("TRUCKGLASSDISTORTION");
        const Core::StrongPtr<Mesh::MaterialHolder> pPaintHolder = Hold(m_pPaint.Get());
        m_pMeshA = new Mesh();
        m_pMeshA->LinkToNode(m_pRoot.Get());
        m_pMeshA->AddLOD({pPaintHolder, Hold(m_pGlass.Get())});
        m_pMeshA->AddLOD({pPaintHolder});
        m_pMeshB = new Mesh();
        m_pMeshB->LinkToNode(m_pMeshA);
        m_pMeshB->AddLOD({pPaintHolder});
    }

    // Reads the slot anew on each call, so after cloning it returns the copy and not the material
    // set up at the start.
    Material* SlotMaterial(const Mesh* pMesh, int iLOD, int iSlot) const
    {
        return pMesh->GetMaterials(iLOD)[static_cast<std::size_t>(iSlot)]->GetResource();
    }

    const Core::StringId PAINT{"TRUCKPAINTMASK"};
    const Core::StrongPtr<Material> m_pPaint{new Material()};
    const Core::StrongPtr<Material> m_pGlass{new Material()};
    const Core::StrongPtr<Graphics::GraphNode> m_pRoot{new Graphics::GraphNode()};
    Mesh* m_pMeshA = nullptr;
    Mesh* m_pMeshB = nullptr;

    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

TEST(SceneHelpersTest, InitBodyDescLeavesEverythingButMassAndFlagsToThePhysics)
{
    Physics::BodyDesc oDesc;
    // Not zero, so that the zeros expected below must come from InitBodyDesc.
    oDesc.m_fMass = 200.0f;
    oDesc.m_iFlags = 5;
    InitBodyDesc(oDesc);
    const float aFloats[] = {oDesc.m_fMass,
                             oDesc.m_fLinearDamping,
                             oDesc.m_fAngularDamping,
                             oDesc.m_fMaxAngularVelocity,
                             oDesc.m_fSleepLinearVelocity,
                             oDesc.m_fSleepAngularVelocity};
    const float aExpected[] = {0.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    for (std::size_t i = 0; i < std::size(aFloats); ++i)
    {
        EXPECT_EQ(aFloats[i], aExpected[i]) << i;
    }
    EXPECT_EQ(oDesc.m_iSolverIterations, -1);
    EXPECT_EQ(oDesc.m_iFlags, 0);
}

TEST(SceneHelpersTest, CollectClockActorsAppendsTheActorsWithAClockInActorOrder)
{
    GameServices::Actor oFirst("First", 1, nullptr);
    GameServices::Actor oPlain("Plain", 2, nullptr);
    GameServices::Actor* pChild = oPlain.AddChild(std::make_unique<GameServices::Actor>("Child", 3, nullptr));
    oFirst.AddComponent(std::make_unique<QelTime>(oFirst));
    pChild->AddComponent(std::make_unique<QelTime>(*pChild));

    // oPlain has no clock: it is old content that must stay in front. The function is given no
    // actors to search, yet finds oFirst and also the child below oPlain.
    std::vector<GameServices::Actor*> vActors = {&oPlain};
    CollectClockActors(vActors);
    EXPECT_EQ(vActors, (std::vector<GameServices::Actor*>{&oPlain, &oFirst, pChild}));
}

TEST_F(SceneHelpersMaterialTest, WithoutCloningTheSharedMaterialsAreListed)
{
    struct Case
    {
        int iLOD;
        std::size_t uCount;
    };
    // Level -1 takes all levels: A0, A1 and B0 give 3. Level 0 gives A0 and B0, level 1 only A1
    // since mesh B has one level, and no mesh has a level 5. The shared material is listed once
    // per slot.
    const Case aCases[] = {{-1, 3}, {0, 2}, {1, 1}, {5, 0}};
    for (const Case& oCase : aCases)
    {
        std::list<Material*> lMaterials;
        MakeMeshMaterialsUnique(m_pRoot.Get(), PAINT, lMaterials, false, oCase.iLOD);
        EXPECT_EQ(lMaterials, std::list<Material*>(oCase.uCount, m_pPaint.Get())) << oCase.iLOD;
    }
    EXPECT_EQ(SlotMaterial(m_pMeshA, 1, 0), m_pPaint.Get());
}

TEST_F(SceneHelpersMaterialTest, CloningGivesEverySlotItsOwnCopy)
{
    const Core::StringId oColor("ColorParam");
    m_pPaint->GetDefinition().SetVector(oColor, {2.0f, 0.0f, 0.5f, 0.0f});
    std::list<Material*> lMaterials = {m_pGlass.Get()}; // the list is appended to
    MakeMeshMaterialsUnique(m_pRoot.Get(), PAINT, lMaterials, true, -1);

    // What was in the list stays first, then comes mesh A level by level, then the mesh below it.
    const std::list<Material*> lExpected = {m_pGlass.Get(), SlotMaterial(m_pMeshA, 0, 0),
                                            SlotMaterial(m_pMeshA, 1, 0), SlotMaterial(m_pMeshB, 0, 0)};
    EXPECT_EQ(lMaterials, lExpected);
    for (auto it = std::next(lMaterials.begin()); it != lMaterials.end(); ++it)
    {
        EXPECT_NE(*it, m_pPaint.Get());
        EXPECT_EQ((*it)->GetEffectName(), PAINT);
        EXPECT_EQ((*it)->GetTypeInfo(), Material::GetStaticTypeInfo());
        EXPECT_EQ((*it)->GetDefinition().GetVector(oColor).z, 0.5f) << "the copy takes the parameters";
    }
    SlotMaterial(m_pMeshB, 0, 0)->GetDefinition().SetVector(oColor, {2.0f, 0.0f, 1.0f, 0.0f});
    EXPECT_EQ(m_pPaint->GetDefinition().GetVector(oColor).z, 0.5f) << "and changes them on its own";
    // Both levels began with the same holder, yet a copy is made per slot and not per source
    // material.
    EXPECT_NE(SlotMaterial(m_pMeshA, 0, 0), SlotMaterial(m_pMeshA, 1, 0));
    EXPECT_EQ(SlotMaterial(m_pMeshA, 0, 1), m_pGlass.Get());
    // The list holds plain pointers, which add no reference, and the slots have let go of the
    // shared holder.
    EXPECT_EQ(m_pPaint->GetRefCount(), 1); // only the test holds the original now
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

TEST_F(SceneHelpersMaterialTest, CloningOneLevelOfDetailLeavesTheOthersShared)
{
    std::list<Material*> lMaterials;
    MakeMeshMaterialsUnique(m_pRoot.Get(), PAINT, lMaterials, true, 1);
    ASSERT_EQ(lMaterials.size(), 1u);
    EXPECT_EQ(lMaterials.front(), SlotMaterial(m_pMeshA, 1, 0));
    // These two slots shared a holder with A1. The copy needs a holder of its own: changing the
    // material inside the shared one would change all three slots.
    EXPECT_EQ(SlotMaterial(m_pMeshA, 0, 0), m_pPaint.Get());
    EXPECT_EQ(SlotMaterial(m_pMeshB, 0, 0), m_pPaint.Get());
}

TEST_F(SceneHelpersMaterialTest, AMaterialThatCannotBeCopiedIsReportedAndLeftInPlace)
{
    const Core::StrongPtr<Material> pFixed(new FixedMaterial());
    pFixed->SetEffectName(PAINT);
    // Becomes level 1 of mesh B, with a slot that can be copied before one that cannot.
    m_pMeshB->AddLOD({Hold(m_pPaint.Get()), Hold(pFixed.Get())});
    std::list<Material*> lMaterials;
    // The search starts at mesh B, so level 1 of mesh A adds nothing to the list.
    MakeMeshMaterialsUnique(m_pMeshB, PAINT, lMaterials, true, 1);
    ASSERT_EQ(lMaterials.size(), 1u);
    EXPECT_EQ(lMaterials.front(), SlotMaterial(m_pMeshB, 1, 0));
    EXPECT_NE(lMaterials.front(), m_pPaint.Get());
    // The failed slot keeps its material and is not listed, while the copy made for the slot
    // before it stays.
    EXPECT_EQ(SlotMaterial(m_pMeshB, 1, 1), pFixed.Get());
    ASSERT_EQ(Core::DataCheck::GetReports().size(), 1u);
    EXPECT_EQ(Core::DataCheck::GetReports()[0].m_sExpression, "pCopy");
}

// Three calls find nothing: no start node, no slot with the effect name, and a node without
// meshes. They share one list, so it stays empty only if none of them adds to it.
TEST_F(SceneHelpersMaterialTest, NothingMatchesNothingChanges)
{
    std::list<Material*> lMaterials;
    MakeMeshMaterialsUnique(nullptr, PAINT, lMaterials, true, -1);
    MakeMeshMaterialsUnique(m_pRoot.Get(), Core::StringId("METALLICCARPAINT"), lMaterials, true, -1);
    Graphics::GraphNode oEmpty;
    MakeMeshMaterialsUnique(&oEmpty, PAINT, lMaterials, true, -1);
    EXPECT_TRUE(lMaterials.empty());
    EXPECT_EQ(SlotMaterial(m_pMeshA, 0, 0), m_pPaint.Get());
}
