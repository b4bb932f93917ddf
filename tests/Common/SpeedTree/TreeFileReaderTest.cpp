/*
 * Feeds tree files to the manager and checks what the reader makes of them, from a valid sample to
 * files with one fault each and files cut short. TreeFileBuilder holds a valid tree by default; a
 * test changes its fields, writes it under a path and loads that path. Accepted files are examined
 * through the reader in the manager's table, refused ones through the load result, the table and
 * the DataCheck reports. Those reports are shared and accumulate, so the loops over bad files
 * clear them before each load.
 */
#include "Common/SpeedTree/TreeFileReader.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "tests/Support/SpeedTree/TreeManagerFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace Corvane;
using SpeedTree::CCore;

namespace
{

class TreeFileReaderTest : public TreeManagerFixture
{
protected:
    // Writes to the same path on each call, and the table keeps the first reader of a path, so
    // call it once per test. A failed load is recorded without stopping, because a fatal gtest
    // assertion cannot be used in a function that returns a value; callers therefore assert that
    // the pointer is not null.
    const TreeFileReader* Load(const TreeFileBuilder& oTree)
    {
        const std::string sPath = WriteTree("TEST.CST", oTree);
        EXPECT_EQ(m_pManager->LoadTreeFile(Core::VirtualPath(sPath), nullptr), CV_OK);
        return m_pManager->FindTreeFile(sPath);
    }
};

} // namespace

TEST_F(TreeFileReaderTest, AValidFileFillsTheRecordTheBuffersAndTheKitData)
{
    const TreeFileReader* pFile = Load(TreeFileBuilder());
    ASSERT_NE(pFile, nullptr);
    const BaseTreeRecord& oRecord = pFile->GetRecord();
    ASSERT_EQ(oRecord.m_avGroups[0].size(), 2u);
    const Graphics::RenderableGeometry& oFirst = *oRecord.m_avGroups[0][0].m_pGeometry;
    EXPECT_EQ(oFirst.m_oDrawCommand.m_iPrimitive, Graphics::RenderableGeometry::E_PRIMITIVE_TRIANGLE_LIST);
    EXPECT_EQ(oFirst.m_oDrawCommand.m_uCount, 2u) << "6 indices, 2 triangles";
    EXPECT_EQ(oFirst.m_oDrawCommand.m_uVertexCount, 4u);
    // Two triangles share the edge from 0 to 2, so four vertices serve six indices.
    EXPECT_EQ(oFirst.m_pIndices->GetIndices(), (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(oFirst.m_pVertices->GetName(), "DATA:/TREES/TEST.CST");
    EXPECT_EQ(oFirst.m_pVertices->GetBytes().size(), 4u * 48u);
    EXPECT_EQ(oFirst.m_pVertices->GetBytes()[5], 5) << "read as the file stores them";
    // The second level uses the 52-byte layout while the first uses the 48-byte one: levels of the
    // same group may differ in vertex declaration.
    EXPECT_EQ(oRecord.m_avGroups[0][1].m_pGeometry->m_pVertices->GetDeclaration().GetSize(), 52u);
    EXPECT_EQ(oRecord.m_avGroups[3][0].m_pGeometry->m_pVertices->GetBytes().size(), 4u * 48u);
    // The level counts go with the presence flags below: groups 1 and 4 have levels and are
    // present, groups 2 and 3 have none and are absent.
    EXPECT_EQ(pFile->GetGeometry().m_auLodCounts, (std::array<std::uint32_t, 4>{2, 0, 0, 1}));
    EXPECT_TRUE(pFile->IsPresent(CCore::PRESENCE_GROUP_1));
    EXPECT_FALSE(pFile->IsPresent(CCore::PRESENCE_GROUP_2));
    EXPECT_FALSE(pFile->IsPresent(CCore::PRESENCE_GROUP_3));
    EXPECT_TRUE(pFile->IsPresent(CCore::PRESENCE_GROUP_4));
    EXPECT_TRUE(pFile->IsPresent(CCore::PRESENCE_VERTICAL_BILLBOARDS));
    EXPECT_TRUE(pFile->IsPresent(CCore::PRESENCE_HORIZONTAL_BILLBOARD));
    ASSERT_EQ(oRecord.m_avMaterials[1].size(), 2u);
    EXPECT_NE(oRecord.m_avMaterials[1][0], nullptr);
    EXPECT_EQ(oRecord.m_avMaterials[1][1], nullptr) << "an empty name is an empty entry";
    // The count is kept as a float besides the image list, and the two have to agree.
    EXPECT_EQ(oRecord.m_oBillboards.m_fImageCount, 8.0f);
    EXPECT_EQ(oRecord.m_oBillboards.m_vImages.size(), 8u);
    EXPECT_EQ(oRecord.m_oBillboards.m_fHorizontalHeight, 4.5f);
    EXPECT_EQ(oRecord.m_oBillboards.m_afShape, (std::array<float, 4>{3.0f, -3.0f, 8.0f, 0.0f}));
    ASSERT_EQ(pFile->GetCollisionObjects().size(), 1u);
    EXPECT_EQ(pFile->GetCollisionObjects()[0].m_fRadius, 0.5f);
    EXPECT_EQ(pFile->GetCollisionObjects()[0].m_vCenter2, SpeedTree::Vec3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(pFile->GetWindParams()[2], 1.0f);
    EXPECT_EQ(pFile->GetBoxMax(), (std::array<float, 3>{2.0f, 2.0f, 8.0f}));
    // A valid file must leave no report at all, or the reports would stop being a sign of refusal.
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

// No level of detail in any group: a tree without geometry, which loads; a level without indices has no
// geometry at all.
TEST_F(TreeFileReaderTest, AFileWithoutGeometryLoadsWithItsGroupsMarkedAbsent)
{
    TreeFileBuilder oTree;
    oTree.avGroups = {};
    // One level in group 2 with neither indices nor vertices. The vertex count has to be 0 too,
    // since vertices without indices are refused.
    oTree.avGroups[1] = {TreeFileBuilder::Lod{0, {}, 0, 0}};
    const TreeFileReader* pFile = Load(oTree);
    ASSERT_NE(pFile, nullptr);
    // The level keeps its entry and only its geometry is null, so code walking the levels has to
    // test the pointer. The entry still counts, which is why group 2 reports one level below.
    EXPECT_EQ(pFile->GetRecord().m_avGroups[1][0].m_pGeometry, nullptr);
    EXPECT_FALSE(pFile->IsPresent(CCore::PRESENCE_GROUP_1));
    EXPECT_FALSE(pFile->IsPresent(CCore::PRESENCE_GROUP_4));
    EXPECT_EQ(pFile->GetGeometry().m_auLodCounts, (std::array<std::uint32_t, 4>{0, 1, 0, 0}));
}

// Each file breaks one rule; it is refused whole with a report naming the file, the chunk, the field and
// the value, and nothing of it enters the table.
TEST_F(TreeFileReaderTest, ABrokenFileIsRefusedWithTheChunkFieldAndValueOfWhatBrokeIt)
{
    // Common start of the expected reports; each case adds the part from the chunk onwards.
    const std::string sFile = "tree file DATA:/TREES/BROKEN.CST, ";
    struct Case
    {
        const char* szName;
        // Applied to a fresh valid builder, so the fault it introduces is the only one in the
        // file.
        std::function<void(TreeFileBuilder&)> fnBreak;
        std::string sContext;
    };
    // Some cases sit just past a limit. Indices are 16-bit and reach at most 65536 vertices, so
    // 65537 is refused. A count of 9 capsules fails because the chunk does not hold that many,
    // whereas 65 fails although all of them are written. Material index 1 is refused both where
    // the list has an empty entry there and where the list ends before it.
    const Case aCases[] = {
        {"a material chunk of version 1", [](TreeFileBuilder& o) { o.uMaterialVersion = 1; },
         "chunk TMAT, field chunk version, value 1"},
        {"a capsule count past its chunk", [](TreeFileBuilder& o) { o.oCapsuleCount = 9; },
         "chunk TDAT, field capsule count, value 9"},
        {"65 capsules", [](TreeFileBuilder& o) { o.vCapsules.assign(65, TreeFileBuilder::Capsule()); },
         "chunk TDAT, field capsule count, value 65"},
        {"an index at its vertex count",
         [](TreeFileBuilder& o) {
             // The level has four vertices, so 3 is the last valid index and 4 is the first one
             // outside. Three indices are given to keep the count a multiple of three.
             o.avGroups[0][0].vIndices = {0, 1, 4};
         },
         "chunk TGEO, field index, value 4"},
        {"indices not in threes",
         [](TreeFileBuilder& o) {
             // All four indices are within range; only their number is wrong, as 4 does not divide
             // into triangles.
             o.avGroups[0][0].vIndices = {0, 1, 2, 3};
         },
         "chunk TGEO, field index count, value 4"},
        {"vertices without indices", [](TreeFileBuilder& o) { o.avGroups[0][0].vIndices.clear(); },
         "chunk TGEO, field vertex count, value 4"},
        {"65537 vertices", [](TreeFileBuilder& o) { o.avGroups[0][0].uVertexCount = 65537; },
         "chunk TGEO, field vertex count, value 65537"},
        {"9 levels of detail",
         [](TreeFileBuilder& o) {
             // Each of the nine levels is valid by itself, with three indices into three vertices,
             // so only their number can cause the refusal.
             o.avGroups[0].assign(9, TreeFileBuilder::Lod{0, {0, 1, 2}, 0, 3});
         },
         "chunk TGEO, field level of detail count, value 9"},
        {"a material naming an empty entry", [](TreeFileBuilder& o) { o.avGroups[3][0].uMaterial = 1; },
         "chunk TGEO, field material index, value 1"},
        {"a material outside its list", [](TreeFileBuilder& o) { o.avGroups[0][1].uMaterial = 1; },
         "chunk TGEO, field material index, value 1"},
        {"a billboard material outside its list", [](TreeFileBuilder& o) { o.uBillboardMaterial = 3; },
         "chunk TGEO, field billboard material index, value 3"},
        {"a material file missing", [](TreeFileBuilder& o) { o.avMaterials[2][0] = "DATA:/TREES/NONE.CMA"; },
         "chunk TMAT, material DATA:/TREES/NONE.CMA, field material load, value 65539"},
        {"65 images", [](TreeFileBuilder& o) { o.uImages = 65; }, "chunk TGEO, field image count, value 65"},
        {"a NaN radius", [](TreeFileBuilder& o) { o.vCapsules[0].fRadius = std::nanf(""); },
         "chunk TDAT, field capsule radius, value nan"},
        {"a radius below 0", [](TreeFileBuilder& o) { o.vCapsules[0].fRadius = -1.0f; },
         "chunk TDAT, field capsule radius, value -1.000000"},
        {"an infinite wind parameter", [](TreeFileBuilder& o) { o.fWindFrequency = INFINITY; },
         "chunk TDAT, field wind parameter, value inf"},
        {"a data chunk twice", [](TreeFileBuilder& o) { o.bDataTwice = true; }, "chunk TDAT"},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        // Reports left from the previous case would otherwise satisfy the check for a report even
        // if this file produced none.
        Core::DataCheck::ClearReports();
        TreeFileBuilder oTree;
        oCase.fnBreak(oTree);
        const std::string sPath = WriteTree("BROKEN.CST", oTree);
        EXPECT_EQ(m_pManager->LoadTreeFile(Core::VirtualPath(sPath), nullptr), CV_E_FAILED);
        // All cases reuse one path, which works only because a refused file leaves no entry; an
        // accepted one would still be found in the cases after it.
        EXPECT_FALSE(m_pManager->HasTreeFile(Core::VirtualPath(sPath)));
        // Fatal on purpose: back() on an empty list is undefined, so the test ends here if nothing
        // was reported.
        ASSERT_FALSE(Core::DataCheck::GetReports().empty());
        EXPECT_EQ(Core::DataCheck::GetReports().back().m_sContext, sFile + oCase.sContext);
    }
}

TEST_F(TreeFileReaderTest, AFileCutShortIsRefused)
{
    const std::string sBytes = TreeFileBuilder().Write();
    // The cuts leave a single byte, a part of 100 bytes, and everything but the last byte. The
    // last one shows that even a nearly complete file is not accepted.
    for (const std::size_t uCut : {std::size_t{1}, std::size_t{100}, sBytes.size() - 1})
    {
        SCOPED_TRACE(uCut);
        Core::DataCheck::ClearReports();
        m_oData.WriteFile("TREES/CUT.CST", sBytes.substr(0, uCut));
        EXPECT_EQ(m_pManager->LoadTreeFile("DATA:/TREES/CUT.CST", nullptr), CV_E_FAILED);
        // Only the existence of a report is checked, not its text as in the cases above.
        EXPECT_FALSE(Core::DataCheck::GetReports().empty());
    }
}
