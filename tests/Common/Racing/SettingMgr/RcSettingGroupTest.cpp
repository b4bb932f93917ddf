/*
 * Builds small setting trees by hand, without a manager, and checks how a group finds, orders and
 * gives up its children. The root of each tree lives on the stack and its descendants are heap
 * clones, so whatever is still attached goes when the root does.
 */
#include "Common/Racing/SettingMgr/RcSettingGroup.h"

#include "Common/Racing/SettingMgr/RcSettingValue.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

template <class T> T* MakeChild(RcSettingItem& oParent, const char* szName)
{
    // Children are clones, as the settings manager makes them: the group's release deletes them.
    T* pChild = static_cast<T*>(T().Clone());
    pChild->SetName(szName);
    // The link up to the parent and the parent's child list are set by separate calls, so both are
    // needed.
    pChild->SetParent(&oParent);
    oParent.AddChild(pChild);
    return pChild;
}

} // namespace

TEST(RcSettingGroupTest, FindChildWalksTheSegmentsAndPassesOverSettingsNamedLikeAGroup)
{
    RcSettingGroup oRoot;
    RcSettingGroup* pTruck = MakeChild<RcSettingGroup>(oRoot, "Truck01");
    RcSettingGroup* pPhysic = MakeChild<RcSettingGroup>(*pTruck, "PhysicSettings");
    RcSettingValue* pMassSetting = MakeChild<RcSettingValue>(*pPhysic, "MassSize");
    RcSettingGroup* pMassGroup = MakeChild<RcSettingGroup>(*pPhysic, "MassSize");
    RcSettingValue* pX = MakeChild<RcSettingValue>(*pMassGroup, "x");
    const std::string sLong(32, 'L');
    MakeChild<RcSettingGroup>(*pTruck, sLong.c_str()); // named with the first 31 characters

    struct Case
    {
        std::string sPath;
        const RcSettingItem* pFound;
    };
    // Ending at MassSize gives the setting, which was added first; going on to x passes over it
    // and descends the group of the same name. Stored names are cut to 31 characters but paths are
    // not, so 32 letters miss and 31 hit.
    const Case aCases[] = {{"Truck01", pTruck},
                           {"Truck01.PhysicSettings", pPhysic},
                           {"Truck01.PhysicSettings.MassSize", pMassSetting}, // the first child of that name
                           {"Truck01.PhysicSettings.MassSize.x", pX},
                           {"Truck01.PhysicSettings.MassSize.y", nullptr},
                           {"Truck01.Missing.x", nullptr},
                           {"truck01", nullptr},
                           {"", nullptr},
                           {"Truck01." + sLong, nullptr},
                           {"Truck01." + sLong.substr(0, 31), pTruck->GetChild(1)}};
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(oRoot.FindChild(oCase.sPath), oCase.pFound) << oCase.sPath;
    }
    EXPECT_EQ(pX->FindChild("anything"), nullptr);
}

TEST(RcSettingGroupTest, ChildrenKeepTheirOrderAndRemovalDoesNotDestroyThem)
{
    RcSettingGroup oGroup;
    RcSettingValue* pFirst = MakeChild<RcSettingValue>(oGroup, "First");
    RcSettingValue* pSecond = MakeChild<RcSettingValue>(oGroup, "Second");
    EXPECT_FALSE(oGroup.AddChild(nullptr));
    ASSERT_EQ(oGroup.GetChildCount(), 2);
    EXPECT_EQ(oGroup.GetChild(0), pFirst);
    EXPECT_EQ(oGroup.GetChild(1), pSecond);
    EXPECT_EQ(oGroup.GetChild(2), nullptr);
    EXPECT_EQ(oGroup.GetChild(-1), nullptr);

    EXPECT_TRUE(oGroup.RemoveChild(pFirst));
    EXPECT_FALSE(oGroup.RemoveChild(pFirst));
    EXPECT_EQ(oGroup.GetChild(0), pSecond);
    EXPECT_EQ(pFirst->GetName(), "First");
    // A removed child no longer belongs to the group, so the test has to release it.
    pFirst->Release();
}
