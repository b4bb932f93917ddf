/*
 * Checks that a mesh takes a new material holder only at a level of detail and a slot that it has.
 * One level with one slot is added, four bad index pairs are tried with the same holder, and the
 * call then succeeds at 0, 0.
 */
#include "Corvane/Graphics/Mesh.h"

#include "Corvane/Core/DataCheck.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

using namespace Corvane;
using Graphics::Material;
using Graphics::Mesh;

TEST(MeshTest, MaterialSlotsOutsideTheMeshAreRefused)
{
    const Corvane::Core::Testing::QuietDataChecks oQuietChecks;
    const Core::StrongPtr<Material> pOld(new Material());
    const Core::StrongPtr<Material> pNew(new Material());
    Mesh oMesh;
    oMesh.AddLOD({Core::StrongPtr<Mesh::MaterialHolder>(new Mesh::MaterialHolder(pOld.Get()))});

    const Core::StrongPtr<Mesh::MaterialHolder> pHolder(new Mesh::MaterialHolder(pNew.Get()));
    struct Case
    {
        int iLOD, iSlot;
    };
    for (const Case& oCase : {Case{1, 0}, Case{-1, 0}, Case{0, 1}, Case{0, -1}})
    {
        oMesh.SetMaterial(oCase.iLOD, oCase.iSlot, pHolder);
    }
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 4u);
    EXPECT_EQ(oMesh.GetMaterials(0)[0]->GetResource(), pOld.Get());
    EXPECT_TRUE(oMesh.GetMaterials(1).empty());
    EXPECT_TRUE(oMesh.GetMaterials(-1).empty());

    oMesh.SetMaterial(0, 0, pHolder);
    EXPECT_EQ(oMesh.GetMaterials(0)[0]->GetResource(), pNew.Get());
    // Replacing the slot must let go of the mesh's old holder, which leaves pOld itself as the one
    // reference.
    EXPECT_EQ(pOld->GetRefCount(), 1);
}
