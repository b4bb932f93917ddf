/*
 * Checks a single setting: its defaults, its listeners, the clamping of its setters and its XML
 * form. The value is kept as text; SetValueString stores it unchanged, while the int and float
 * setters clamp and format it first. Each change is told to the listeners, which the tests follow
 * through a log shared by several LogListener objects. The XML tests parse an element, read it
 * into a setting and compare the fields or the element written back.
 */
#include "Common/Racing/SettingMgr/RcSettingValue.h"

#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/Core/DataCheck.h"
#include "tests/Support/QuietDataChecks.h"

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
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
    // Logs before the action runs, so a listener that removes itself still shows the call in which
    // it did so.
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
    // A reference, so the log must outlive the listener; the tests declare it first.
    std::vector<std::string>& m_oLog;
};

// The element as the printer writes it, on one line.
std::string PrintElement(const rapidxml::xml_node<char>& oElement)
{
    std::string sText;
    // Without this flag the printer adds line breaks and tabs, and the text could not be compared
    // with a literal.
    rapidxml::print(std::back_inserter(sText), oElement, rapidxml::print_no_indenting);
    return sText;
}

// A parsed element of its own; the document keeps pointers into the text.
class ParsedElement
{
public:
    // The parser writes into the text it is given, so a string literal can't be passed to it
    // directly. The copy is held as a member because the nodes point into it for as long as they
    // are used.
    explicit ParsedElement(std::string sText) : m_sText(std::move(sText))
    {
        m_oDocument.parse<0>(m_sText.data());
    }
    const rapidxml::xml_node<char>& Get() const { return *m_oDocument.first_node(); }

private:
    std::string m_sText;
    rapidxml::xml_document<char> m_oDocument;
};

} // namespace

TEST(RcSettingValueTest, ANewSettingHasNoTypeNoRangeAndIsTunable)
{
    const RcSettingValue oSetting;
    EXPECT_EQ(oSetting.GetType(), RcSettingValue::E_SETTING_TYPE_NONE);
    EXPECT_EQ(oSetting.GetValueString(), "");
    // 2^31 is exact as a float, whereas the largest int, 2147483647, is not. The upper end of the
    // unset range is therefore one above what an int can hold.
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
    // The 36 characters given are cut to 31, and the 17 of the unit to 15.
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
    // The same listener may hold several slots and is told once for each, so every change logs
    // second, first, second.
    ASSERT_TRUE(oSetting.AddListener(&oSecond));

    oSetting.SetValueString("not a number");
    // Setting the same text again still counts as a change. Neither the type nor the text is
    // checked, so a float setting accepts this.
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
    // One slot is taken already, so this fills the other 31.
    for (int i = 1; i < RcSettingValue::LISTENER_COUNT; ++i)
    {
        EXPECT_TRUE(oSetting.AddListener(&oRemoved));
    }
    EXPECT_FALSE(oSetting.AddListener(&oKept)); // the 33rd is dropped
    EXPECT_FALSE(oSetting.AddListener(nullptr));

    oSetting.SetValueString("1");
    EXPECT_EQ(oLog.size(), 32u);

    // One call empties all 31 slots, leaving the single entry of oKept. The id in the log is 0
    // because none was set.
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
    // The listener sits in slots 0 and 2 and empties both during its first call. The walk over the
    // slots must therefore see slot 2 empty and still reach oStaying in slot 1.
    oLeaving.m_fnAction = [&] { oSetting.RemoveListener(&oLeaving); };
    oSetting.AddListener(&oLeaving);
    oSetting.AddListener(&oStaying);
    oSetting.AddListener(&oLeaving);

    oSetting.SetValueString("1");
    oSetting.SetValueString("2");
    EXPECT_EQ(oLog, (std::vector<std::string>{"leaving:0", "staying:0", "staying:0"}));
}

TEST(RcSettingValueTest, SettersClampToTheRangeAndKeepOutWhatIsNotANumber)
{
    const Corvane::Core::Testing::QuietDataChecks oQuietChecks;
    struct Case
    {
        int iType;
        float fMin;
        float fMax;
        // A float would round 2147483647 up to 2147483648, which does not fit an int when cast
        // back.
        double dValue; // exact for every int
        const char* szExpected;
    };
    constexpr float fIntMin = -2147483648.0f;
    constexpr float fIntMax = 2147483648.0f;
    const Case aCases[] = {
        {RcSettingValue::E_SETTING_TYPE_FLOAT, 0.0f, 1.0f, 0.25f, "0.250000"},
        {RcSettingValue::E_SETTING_TYPE_FLOAT, 0.0f, 1.0f, 1.5f, "1.000000"},
        {RcSettingValue::E_SETTING_TYPE_FLOAT, 0.0f, 1.0f, -3.0f, "0.000000"},
        {RcSettingValue::E_SETTING_TYPE_FLOAT, 0.0f, 1.0f, std::nan(""), "old"},
        {RcSettingValue::E_SETTING_TYPE_INT, 1.0f, 6.0f, 9.0f, "6"},
        {RcSettingValue::E_SETTING_TYPE_INT, 1.0f, 6.0f, -9.0f, "1"},
        // The unset range of +-2^31 lies just outside the int range: the ends of the range are kept.
        {RcSettingValue::E_SETTING_TYPE_INT, fIntMin, fIntMax, 2147483647.0, "2147483647"},
        {RcSettingValue::E_SETTING_TYPE_INT, fIntMin, fIntMax, -2147483648.0, "-2147483648"},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.dValue);
        RcSettingValue oSetting;
        oSetting.SetMin(oCase.fMin);
        oSetting.SetMax(oCase.fMax);
        // Stored as given, although it is no number, so that a refused NaN can be seen to leave
        // the old text alone.
        oSetting.SetValueString("old");
        // No type is set on the setting; the setter that is called decides the format, "6" for an
        // int and "1.000000" for a float.
        if (oCase.iType == RcSettingValue::E_SETTING_TYPE_INT)
        {
            oSetting.SetIntValue(static_cast<int>(oCase.dValue));
        }
        else
        {
            oSetting.SetFloatValue(static_cast<float>(oCase.dValue));
        }
        EXPECT_EQ(oSetting.GetValueString(), oCase.szExpected);
    }
    // Clamping is not reported; only the refused NaN is.
    EXPECT_EQ(Corvane::Core::DataCheck::GetReports().size(), 1u); // the NaN
}

TEST(RcSettingValueTest, AnElementReadBackIsWrittenAgainAsItWas)
{
    // An attribute absent from the input must be absent from the output, so the setting has to
    // tell a missing range, step or tunable from one that was read. The label holds double quotes,
    // which makes the printer put single quotes around the value and escape only & and the angle
    // brackets.
    const char* aElements[] = {
        ("<SETTING name=\"Front\" value=\"0.500000\" type=\"0\" min=\"0.000000\" max=\"1.000000\" "
         "step=\"0.100000\" tunable=\"1\" unit=\"g\"/>"),
        "<SETTING name=\"Rear\" value=\"0.750000\" type=\"0\" tunable=\"1\"/>",
        "<SETTING name=\"Gears\" value=\"5\" type=\"1\" min=\"1\" max=\"6\" tunable=\"1\"/>",
        "<SETTING name=\"Mass\" value=\"4500\" type=\"1\" step=\"250\" tunable=\"1\" unit=\"kg\"/>",
        "<SETTING name=\"Label\" value='Big \"Red\" &amp; &lt;Co&gt;' type=\"2\" tunable=\"1\"/>",
        "<SETTING name=\"Torque\" value=\"320.000000\" type=\"0\" unit=\"N&amp;m\"/>",
    };
    for (const char* szElement : aElements)
    {
        SCOPED_TRACE(szElement);
        const ParsedElement oParsed(szElement);
        RcSettingValue oSetting;
        ASSERT_TRUE(oSetting.ReadAttributes(oParsed.Get()));
        // The written element is allocated from this document, which must live until it has been
        // printed.
        rapidxml::xml_document<char> oDocument;
        EXPECT_EQ(PrintElement(*oSetting.Write(oDocument)), szElement);
    }
}

TEST(RcSettingValueTest, ReadingTakesTheUnsetRangeForMissingAttributesAndClampsTheValue)
{
    struct Case
    {
        const char* szElement;
        float fMin;
        float fMax;
        float fStep;
        bool bTunable;
        const char* szValue;
    };
    // lowest() is the most negative float; min() would be the smallest positive one.
    constexpr float fLowest = std::numeric_limits<float>::lowest();
    constexpr float fLargest = std::numeric_limits<float>::max();
    // A missing end of the range depends on the type: the whole float range for type 0, +-2^31 for
    // type 1. With max 2 the value 7.5 becomes "2.000000", and with min -3 the value -12 becomes
    // "-3". Only tunable='1' makes a setting tunable; a missing attribute or a '2' does not.
    const Case aCases[] = {
        {"<SETTING name='a' type='0' value='7.5' max='2'/>", fLowest, 2.0f, 1.0f, false, "2.000000"},
        {"<SETTING name='a' type='1' value='-12' min='-3' tunable='1'/>", -3.0f, 2147483648.0f, 1.0f, true,
         "-3"},
        {"<SETTING name='a' type='1' value='4' tunable='2'/>", -2147483648.0f, 2147483648.0f, 1.0f, false,
         "4"},
        {"<SETTING name='a' type='0' value='0.5' step='0.25'/>", fLowest, fLargest, 0.25f, false, "0.500000"},
        // Other types keep the range they were made with and the value text as it is.
        {"<SETTING name='a' type='2' value='any text' max='3'/>", -2147483648.0f, 2147483648.0f, 1.0f, false,
         "any text"},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szElement);
        const ParsedElement oParsed(oCase.szElement);
        RcSettingValue oSetting;
        ASSERT_TRUE(oSetting.ReadAttributes(oParsed.Get()));
        EXPECT_EQ(oSetting.GetName(), "a");
        EXPECT_EQ(oSetting.GetMin(), oCase.fMin);
        EXPECT_EQ(oSetting.GetMax(), oCase.fMax);
        EXPECT_EQ(oSetting.GetStep(), oCase.fStep);
        EXPECT_EQ(oSetting.IsTunable(), oCase.bTunable);
        EXPECT_EQ(oSetting.GetValueString(), oCase.szValue);
    }
}

TEST(RcSettingValueTest, AnElementWithoutNameTypeOrValueIsReportedAndChangesNothing)
{
    const Corvane::Core::Testing::QuietDataChecks oQuietChecks;
    // The last element has a name and a type, yet the old name must survive: all three attributes
    // have to be found before the first one is stored.
    const char* aElements[] = {
        "<SETTING type='0' value='1'/>",
        "<SETTING name='b' value='1'/>",
        "<SETTING name='b' type='0'/>",
    };
    for (const char* szElement : aElements)
    {
        SCOPED_TRACE(szElement);
        // The reports are shared by all elements, so they are cleared to expect exactly one for
        // each.
        Corvane::Core::DataCheck::ClearReports();
        const ParsedElement oParsed(szElement);
        RcSettingValue oSetting;
        oSetting.SetName("kept");
        oSetting.SetValueString("old");
        EXPECT_FALSE(oSetting.ReadAttributes(oParsed.Get()));
        EXPECT_EQ(oSetting.GetName(), "kept");
        EXPECT_EQ(oSetting.GetValueString(), "old");
        EXPECT_EQ(oSetting.GetType(), RcSettingValue::E_SETTING_TYPE_NONE);
        EXPECT_EQ(Corvane::Core::DataCheck::GetReports().size(), 1u);
    }
}
