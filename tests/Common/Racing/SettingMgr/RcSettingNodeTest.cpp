/*
 * Checks the reference counting of the setting nodes. A clone belongs to its count and is deleted
 * by the last Release, while a node made any other way stays with its owner.
 */
#include "Common/Racing/SettingMgr/RcSettingFile.h"
#include "Common/Racing/SettingMgr/RcSettingGroup.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

TEST(RcSettingNodeTest, CloneMakesANodeOfTheSameClassThatItsLastReleaseDeletes)
{
    const std::unique_ptr<RcSettingItem> aPrototypes[] = {std::make_unique<RcSettingValue>(),
                                                          std::make_unique<RcSettingGroup>(),
                                                          std::make_unique<RcSettingFile>()};
    const char* aTags[] = {"SETTING", "GROUP", "ROOT"};
    for (std::size_t i = 0; i < std::size(aPrototypes); ++i)
    {
        const RcSettingItem& oPrototype = *aPrototypes[i];
        EXPECT_EQ(oPrototype.GetTag(), aTags[i]);
        // Kinds follow the order of the table: 1 for a value, 2 for a group, 3 for a file.
        EXPECT_EQ(oPrototype.GetKind(), static_cast<int>(i) + 1);
        EXPECT_FALSE(oPrototype.IsReleaseDeletes());

        RcSettingNode* pClone = oPrototype.Clone();
        EXPECT_EQ(typeid(*pClone), typeid(oPrototype));
        EXPECT_EQ(pClone->GetTag(), aTags[i]);
        // The caller already holds this one reference, so the AddRef and Release pair below goes
        // from 1 to 2 and back without deleting.
        EXPECT_EQ(pClone->GetRefCount(), 1);
        EXPECT_TRUE(pClone->IsReleaseDeletes());
        pClone->AddRef();
        pClone->Release();
        EXPECT_EQ(pClone->GetRefCount(), 1);
        pClone->Release(); // deletes: the sanitizer build reports a leak otherwise
    }
}

TEST(RcSettingNodeTest, ANodeNotMadeByCloneSurvivesItsLastRelease)
{
    // Starts with a count of 1 on the stack, where a deleting Release would be fatal.
    RcSettingGroup oGroup;
    oGroup.Release();
    EXPECT_EQ(oGroup.GetRefCount(), 0);
}
