/*
 * Gives a vegetation test its starting state and its input data. SetUp and TearDown bracket the
 * manager's life inside the engine's, while WriteTree's returned path and At's placements are what
 * Describe combines into a forest description.
 */
#include "tests/Support/SpeedTree/TreeManagerFixture.h"

#include "Corvane/Core/DataCheck.h"

#include <gtest/gtest.h>

using namespace Corvane;

void TreeManagerFixture::SetUp()
{
    EngineFixture::SetUp();
    TreeFileBuilder::WriteMaterial(m_oData.GetPath());
    // A fatal failure here makes gtest skip the test body, but TearDown still runs.
    ASSERT_EQ(m_pManager->Create(1), 0);
}

void TreeManagerFixture::TearDown()
{
    m_pManager->Destroy();
    // Releases the fixture's reference while the engine is still up.
    m_pManager = nullptr;
    EngineFixture::TearDown();
}

std::string TreeManagerFixture::WriteTree(const std::string& sFile, const TreeFileBuilder& oTree) const
{
    m_oData.WriteFile("TREES/" + sFile, oTree.Write());
    return "DATA:/TREES/" + sFile;
}

Graphics::TreeInstanceDesc TreeManagerFixture::At(float fX, float fY, std::uint8_t uCollision,
                                                  float fRotation, float fScale)
{
    // Scale comes before rotation here, the reverse of the parameters: At(1, 2, 1, 0.5f, 3) gives
    // {1, 2, 0, 3, 0.5, 1}.
    return {fX, fY, 0.0f, fScale, fRotation, uCollision};
}

Graphics::ForestDescription TreeManagerFixture::Describe(const Entries& vEntries) const
{
    Graphics::ForestDescription oDescription;
    for (const auto& [sPath, vInstances] : vEntries)
    {
        // A path listed twice keeps only its later instances.
        oDescription.m_xEntries[sPath].m_vInstances = vInstances;
    }
    oDescription.m_pParent = m_pParent.Get();
    return oDescription;
}
