/*
 * Checks three things about the entities a forest draws with: the kind, name, mask and pass index
 * each one gets, how a Lua option changes the main masks, and the debug-menu entry tied to their Z
 * offset factor. The table test reads the fixture's forest. The mask test needs a forest of its
 * own for each Lua text, so its helper runs the text first and calls Init afterwards. The Lua
 * state, the debug menu and the offset factor are shared by the whole process, so a test that
 * changes them affects those after it.
 */
#include "Common/SpeedTree/TreeRenderEntity.h"

#include "Common/SpeedTree/ForestState.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/MenuDebug.h"
#include "tests/Support/SpeedTree/TreeManagerFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;

namespace
{

class TreeRenderEntityTest : public TreeManagerFixture
{
protected:
    // A forest made anew after the Lua text ran.
    std::uint32_t MainMaskAfter(const char* szLua)
    {
        // Removes the table the case before it left in the shared Lua state. Otherwise a text that
        // assigns nothing, like the empty one, would be tested against the former case's option.
        Core::LuaScript::GetInstance()->DoString("Engine = nil");
        Core::LuaScript::GetInstance()->DoString(szLua);
        ForestState oForest;
        oForest.Init(*m_pManager);
        // Packs two masks into one number, the shift binding tighter than the bitwise or: tree
        // geometry in the low hex digit, mesh trees in the next. Masks of 3 and 3 give 3 | 0x30 =
        // 0x33.
        return oForest.GetEntity(ForestState::E_ENTITY_TREE_GEOMETRY_MAIN_0)->GetMask() |
               oForest.GetEntity(ForestState::E_ENTITY_MESH_MAIN_1)->GetMask() << 4;
    }
};

} // namespace

TEST_F(TreeRenderEntityTest, TheForestsEntitiesFollowThePassTable)
{
    struct Row
    {
        ForestState::Entity eEntity;
        TreeRenderEntity::Kind eKind;
        const char* szName;
        // A set of pass bits: 1 for the main pass, 2 for the Z pre-pass, 4 for the cascaded
        // shadows and 8 for the spot shadow. A 3 is thus main pass and pre-pass together.
        std::uint32_t uMask;
        std::uint32_t uPassIndex;
    };
    // The two mesh rows share one name, and so do the two billboard rows, so only the pass index
    // tells such a pair apart. The rows with mask 3 hold only while the pre-pass option is not
    // false.
    const Row aRows[] = {
        {ForestState::E_ENTITY_MESH_MAIN_0, TreeRenderEntity::E_KIND_MESH, "MeshRendererMainPass", 3, 0},
        {ForestState::E_ENTITY_MESH_MAIN_1, TreeRenderEntity::E_KIND_MESH, "MeshRendererMainPass", 3, 1},
        {ForestState::E_ENTITY_TREE_GEOMETRY_MAIN_0, TreeRenderEntity::E_KIND_TREE_GEOMETRY,
         "TreeGeomRendererMainPass0", 3, 0},
        {ForestState::E_ENTITY_TREE_GEOMETRY_MAIN_1, TreeRenderEntity::E_KIND_TREE_GEOMETRY,
         "TreeGeomRendererMainPass1", 3, 1},
        {ForestState::E_ENTITY_TREE_GEOMETRY_CASCADED, TreeRenderEntity::E_KIND_TREE_GEOMETRY,
         "TreeGeomRendererCascaded", 4, 2},
        {ForestState::E_ENTITY_TREE_GEOMETRY_SPOT, TreeRenderEntity::E_KIND_TREE_GEOMETRY,
         "TreeGeomRendererSpotShadow", 8, 3},
        {ForestState::E_ENTITY_LEAF_CARDS_MAIN_0, TreeRenderEntity::E_KIND_LEAF_CARDS,
         "LeafCardRendererMainPass0", 1, 0},
        {ForestState::E_ENTITY_LEAF_CARDS_MAIN_1, TreeRenderEntity::E_KIND_LEAF_CARDS,
         "LeafCardRendererMainPass1", 1, 1},
        {ForestState::E_ENTITY_LEAF_CARDS_CASCADED, TreeRenderEntity::E_KIND_LEAF_CARDS,
         "LeafCardRendererCascadedPass", 4, 2},
        {ForestState::E_ENTITY_LEAF_CARDS_SPOT, TreeRenderEntity::E_KIND_LEAF_CARDS,
         "LeafCardRendererSpotShadowPass", 8, 3},
        {ForestState::E_ENTITY_BILLBOARDS_MAIN_0, TreeRenderEntity::E_KIND_BILLBOARDS,
         "BillboardRendererMainPass", 1, 0},
        {ForestState::E_ENTITY_BILLBOARDS_MAIN_1, TreeRenderEntity::E_KIND_BILLBOARDS,
         "BillboardRendererMainPass", 1, 1},
    };
    for (const Row& oRow : aRows)
    {
        SCOPED_TRACE(oRow.eEntity);
        const TreeRenderEntity& oEntity = *Forest().GetEntity(oRow.eEntity);
        EXPECT_EQ(oEntity.GetKind(), oRow.eKind);
        EXPECT_EQ(oEntity.GetName(), Core::StringId(oRow.szName));
        EXPECT_EQ(oEntity.GetMask(), oRow.uMask);
        EXPECT_EQ(oEntity.GetPassIndex(), oRow.uPassIndex);
        EXPECT_EQ(oEntity.GetForest(), &Forest());
        EXPECT_EQ(oEntity.GetBoundingRadius(), 100000.0f);
        // Its two boxes are the sphere's cube, the entity standing at the world's origin.
        for (const int iBox : {0, 1})
        {
            EXPECT_EQ(oEntity.GetOrientedBox(iBox).m_vCentre, Math::Vector3());
            EXPECT_EQ(oEntity.GetOrientedBox(iBox).m_vHalfExtents,
                      Math::Vector3(100000.0f, 100000.0f, 100000.0f));
        }
    }
}

// Only mesh trees and tree geometry join the Z pre-pass, and only while the option is on.
TEST_F(TreeRenderEntityTest, TheMainMasksTakeTheZPrePassUnlessTheOptionSaysFalse)
{
    // Only a real false takes bit 2 away, turning 3 into 1 in both digits and so 0x33 into 0x11. A
    // missing table or key, the number 0 and a string where a table belongs all leave the pre-pass
    // on.
    const std::pair<const char*, std::uint32_t> aCases[] = {
        {"Engine = { Renderer = { ZPrePass = { SpeedTree = false } } }", 0x11},
        {"Engine = { Renderer = { ZPrePass = { SpeedTree = true } } }", 0x33},
        {"", 0x33},
        {"Engine = { Renderer = { ZPrePass = {} } }", 0x33},
        {"Engine = { Renderer = { ZPrePass = { SpeedTree = 0 } } }", 0x33},
        {"Engine = { Renderer = { ZPrePass = 'off' } }", 0x33},
    };
    for (const auto& [szLua, uMasks] : aCases)
    {
        SCOPED_TRACE(szLua);
        EXPECT_EQ(MainMaskAfter(szLua), uMasks);
    }
}

TEST_F(TreeRenderEntityTest, TwoForestsAddTheZOffsetFactorEntryOnce)
{
    // A second manager beside the fixture's, so that whatever adds the menu entry has had two
    // chances to do so.
    Core::StrongPtr<SpeedTreeManager> pTwo(new SpeedTreeManager());
    ASSERT_EQ(pTwo->Create(2), 0);
    const std::string sDump = Core::MenuDebug::Dump();
    // The whole dump is compared, so a doubled entry would fail here, and so would an entry left
    // in the menu by anything else.
    EXPECT_EQ(sDump, "Graphic/\n  SpeedTree/\n    Z offset factor: float -10..10 step 0.1\n");
    EXPECT_TRUE(Core::MenuDebug::SetValue("Graphic/SpeedTree/Z offset factor", 2.5));
    EXPECT_EQ(TreeRenderEntity::s_fZOffsetFactor, 2.5f);
    // The factor is static and outlives the test, so it must not stay at 2.5 for the tests that
    // run later in the same process.
    TreeRenderEntity::s_fZOffsetFactor = 1.4f;
    pTwo->Destroy();
}
