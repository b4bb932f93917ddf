#include "Common/Racing/SettingMgr/RcSettingValue.h"

#include "Common/Racing/SettingMgr/SettingListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Writes "<name>:<id>" into a shared log for every change it hears, then runs an optional action.
class LogListener : public SettingListener
{
public:
    LogListener(std::string sName, std::vector<std::string>& oLog) : m_sName(std::move(sName)), m_oLog(oLog)
    {
    }
    void OnSettingChanged(std::uint32_t uId) override
    {
        m_oLog.push_back(m_sName + ":" + std::to_string(uId));
        if (m_fnAction)
        {
            m_fnAction();
        }
    }

    std::function<void()> m_fnAction;

private:
    std::string m_sName;
    std::vector<std::string>& m_oLog;
};

} // namespace

TEST(RcSettingValueTest, ANewSettingHasNoTypeNoRangeAndIsTunable)
{
    const RcSettingValue oSetting;
    EXPECT_EQ(oSetting.GetType(), RcSettingValue::E_SETTING_TYPE_NONE);
    EXPECT_EQ(oSetting.GetValueString(), "");
    EXPECT_EQ(oSetting.GetMax(), 2147483648.0f);
    EXPECT_EQ(oSetting.GetMin(), -2147483648.0f);
    EXPECT_EQ(oSetting.GetStep(), 1.0f);
    EXPECT_TRUE(oSetting.IsTunable());
    EXPECT_EQ(oSetting.GetUnit(), "");
    EXPECT_TRUE(oSetting.IsSetting());
}

TEST(RcSettingValueTest, FixedSizeTextsAreCut)
{
    RcSettingValue oSetting;
    oSetting.SetName("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    oSetting.SetUnit("metres per second");
    EXPECT_EQ(oSetting.GetName(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
    EXPECT_EQ(oSetting.GetUnit(), "metres per seco");
}

TEST(RcSettingValueTest, SetValueStringStoresTheTextAsGivenAndTellsEveryListenerInSlotOrder)
{
    std::vector<std::string> oLog;
    LogListener oFirst("first", oLog);
    LogListener oSecond("second", oLog);
    RcSettingValue oSetting;
    oSetting.SetId(77);
    oSetting.SetType(RcSettingValue::E_SETTING_TYPE_FLOAT);
    ASSERT_TRUE(oSetting.AddListener(&oSecond));
    ASSERT_TRUE(oSetting.AddListener(&oFirst));
    ASSERT_TRUE(oSetting.AddListener(&oSecond));

    oSetting.SetValueString("not a number");
    oSetting.SetValueString("not a number");
    EXPECT_EQ(oSetting.GetValueString(), "not a number");
    EXPECT_EQ(oLog, (std::vector<std::string>{"second:77", "first:77", "second:77", "second:77", "first:77",
                                              "second:77"}));
}

TEST(RcSettingValueTest, ThirtyTwoSlotsHoldTheListenersAndRemovalEmptiesEverySlotOfOne)
{
    std::vector<std::string> oLog;
    LogListener oKept("kept", oLog);
    LogListener oRemoved("removed", oLog);
    RcSettingValue oSetting;
    EXPECT_TRUE(oSetting.AddListener(&oKept));
    for (int i = 1; i < RcSettingValue::LISTENER_COUNT; ++i)
    {
        EXPECT_TRUE(oSetting.AddListener(&oRemoved));
    }
    EXPECT_FALSE(oSetting.AddListener(&oKept)); // the 33rd is dropped
    EXPECT_FALSE(oSetting.AddListener(nullptr));

    oSetting.SetValueString("1");
    EXPECT_EQ(oLog.size(), 32u);

    oSetting.RemoveListener(&oRemoved);
    oLog.clear();
    oSetting.SetValueString("2");
    EXPECT_EQ(oLog, (std::vector<std::string>{"kept:0"}));
    EXPECT_TRUE(oSetting.AddListener(&oRemoved)); // the emptied slots are free again
}

TEST(RcSettingValueTest, AListenerMayRemoveItselfWhileItIsTold)
{
    std::vector<std::string> oLog;
    RcSettingValue oSetting;
    LogListener oLeaving("leaving", oLog);
    LogListener oStaying("staying", oLog);
    oLeaving.m_fnAction = [&] { oSetting.RemoveListener(&oLeaving); };
    oSetting.AddListener(&oLeaving);
    oSetting.AddListener(&oStaying);
    oSetting.AddListener(&oLeaving);

    oSetting.SetValueString("1");
    oSetting.SetValueString("2");
    EXPECT_EQ(oLog, (std::vector<std::string>{"leaving:0", "staying:0", "staying:0"}));
}
