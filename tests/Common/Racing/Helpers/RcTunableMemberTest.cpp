/*
 * Checks properties that are also tuning settings: a write through the reflected member must land
 * in the field and, when allowed, in the setting manager. A table of rows ties each field to a
 * setting name whose %s is filled with the probe's group. The fixture puts the probe on a child
 * actor, registers its members, declares the settings and points the global manager at its own.
 * The tests then switch editor mode and the declared flag, write by property name and compare
 * field with setting.
 */
#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Qel/QelGameContext.h"

#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

using namespace Corvane;

namespace
{

// A tunable component whose settings live under "<parent>.Probe.<actor>".
class TunableMemberProbe : public GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(TunableMemberProbe, Corvane::GameServices::Component);

public:
    explicit TunableMemberProbe(GameServices::Actor& oOwner) : Component(oOwner) {}
    // Gates the mirroring: while this is false a write changes the field and leaves the setting
    // alone, even in editor mode.
    bool AreSettingsDeclared() const { return m_bDeclared; }
    // For the actor Rear under Cameras this gives "Cameras.Probe.Rear", so the Height row becomes
    // "Cameras.Probe.Rear.Height".
    std::string GetSettingsOwner() const { return FormatParentGroup("%s.Probe.%s", GetOwner()); }

    float m_fHeight = 0.0f;
    bool m_bOn = false;
    int m_iCount = 0;
    Math::Vector3 m_vOffset;
    // Only element 1 is exposed. A pointer to member cannot name an array element, so its row uses
    // a lambda that returns a reference.
    std::array<float, 2> m_aValues{};
    bool m_bDeclared = false;
};

using Probe = TunableMemberProbe;

// The count lists its property itself.
const RcSettingRow<Probe> s_aSettings[] = {
    {"Height", "%s.Height", 0.1f, -100.0f, 100.0f, &Probe::m_fHeight},
    {"On", "%s.On", 1.0f, 0.0f, 1.0f, &Probe::m_bOn},
    {nullptr, "%s.Count", 1.0f, -100.0f, 100.0f, &Probe::m_iCount},
    {"Offset", "%s.Offset", 0.1f, -100.0f, 100.0f, &Probe::m_vOffset},
    {"Second", "%s.Second", 0.1f, -100.0f, 100.0f,
     [](Probe& oProbe) -> float& { return oProbe.m_aValues[1]; }},
};

void TunableMemberProbe::AddMembers(Core::MemberMap* pMap)
{
    AddTunableMembers(pMap, s_aSettings);
    // The Count row has a null property name, so its property is added here, with the same table
    // because that row still holds its setting.
    pMap->Add(MakeTunableMember("Count", &Probe::m_iCount, s_aSettings));
}

// T must be the member's exact value type, as 7 is for Count: a wrong type makes the cast null
// just as an unknown name does. The ASSERT then leaves only this helper, and the calling test runs
// on.
template <class T> void Write(TunableMemberProbe& oProbe, const char* szName, const T& oValue)
{
    auto* pMember =
        dynamic_cast<Core::MemberTraits<T>*>(Core::MemberMap::FindInHierarchy(oProbe.GetTypeInfo(), szName));
    ASSERT_NE(pMember, nullptr) << szName;
    pMember->SetValue(&oProbe, oValue);
}

class RcTunableMemberTest : public testing::Test
{
protected:
    RcTunableMemberTest() : m_oParent("Cameras", 1, nullptr)
    {
        m_pActor = m_oParent.AddChild(std::make_unique<GameServices::Actor>("Rear", 2, nullptr));
        m_pProbe = std::make_unique<TunableMemberProbe>(*m_pActor);
        m_pProbe->RegisterMyStaticMember();
        m_oMgr.CreateRoot();
        g_pRcSettingMgr = &m_oMgr;
        for (const char* szName :
             {"Cameras.Probe.Rear.Height", "Cameras.Probe.Rear.Offset.x", "Cameras.Probe.Rear.Offset.y",
              "Cameras.Probe.Rear.Offset.z", "Cameras.Probe.Rear.Second"})
        {
            // -1 differs from the fields' defaults and from what the tests write, so a setting
            // still at -1 was never mirrored.
            m_oMgr.DeclareSetting(szName, RcSettingValue::E_SETTING_TYPE_FLOAT, -1.0f, 0.1f, -100.0f, 100.0f);
        }
        for (const char* szName : {"Cameras.Probe.Rear.On", "Cameras.Probe.Rear.Count"})
        {
            // The bool is kept as an int setting, so true is read back as 1.
            m_oMgr.DeclareSetting(szName, RcSettingValue::E_SETTING_TYPE_INT, -1.0f, 1.0f, -100.0f, 100.0f);
        }
    }
    ~RcTunableMemberTest() override
    {
        // The manager is destroyed after this body, so the global pointer is cleared first. Editor
        // mode lives in a singleton and would carry over into later tests.
        g_pRcSettingMgr = nullptr;
        QelGameContext::GetInstance().SetEditorMode(false);
    }

    void WriteEveryProperty()
    {
        Write(*m_pProbe, "Height", 2.5f);
        Write(*m_pProbe, "On", true);
        Write(*m_pProbe, "Count", 7);
        Write(*m_pProbe, "Offset", Math::Vector3(1.0f, 2.0f, 3.0f));
        Write(*m_pProbe, "Second", 4.5f);
    }

    GameServices::Actor m_oParent;
    GameServices::Actor* m_pActor = nullptr;
    // Declared after m_oParent, so it is destroyed before the actor it was built on.
    std::unique_ptr<TunableMemberProbe> m_pProbe;
    RcSettingMgr m_oMgr;
};

} // namespace

TEST_F(RcTunableMemberTest, SettersStoreAndMirrorUnderTheGroupOnceDeclaredInEditorMode)
{
    QelGameContext::GetInstance().SetEditorMode(true);
    m_pProbe->m_bDeclared = true;
    WriteEveryProperty();
    EXPECT_EQ(m_pProbe->m_fHeight, 2.5f);
    EXPECT_TRUE(m_pProbe->m_bOn);
    EXPECT_EQ(m_pProbe->m_iCount, 7);
    EXPECT_EQ(m_pProbe->m_vOffset, Math::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(m_pProbe->m_aValues[1], 4.5f);
    EXPECT_EQ(m_oMgr.GetFloat("Cameras.Probe.Rear.Height"), 2.5f);
    EXPECT_EQ(m_oMgr.GetInt("Cameras.Probe.Rear.On"), 1);
    EXPECT_EQ(m_oMgr.GetInt("Cameras.Probe.Rear.Count"), 7);
    EXPECT_EQ(m_oMgr.GetFloat("Cameras.Probe.Rear.Offset.y"), 2.0f);
    EXPECT_EQ(m_oMgr.GetFloat("Cameras.Probe.Rear.Second"), 4.5f);
}

TEST_F(RcTunableMemberTest, SettersOnlyStoreBeforeTheSettingsAreDeclaredOrOutsideEditorMode)
{
    for (const bool bEditorMode : {true, false})
    {
        QelGameContext::GetInstance().SetEditorMode(bEditorMode);
        // Each pass lacks just one condition: first editor mode without declared settings, then
        // declared settings without editor mode.
        m_pProbe->m_bDeclared = !bEditorMode;
        WriteEveryProperty();
        EXPECT_EQ(m_pProbe->m_fHeight, 2.5f);
        EXPECT_EQ(m_pProbe->m_iCount, 7);
        EXPECT_EQ(m_oMgr.GetFloat("Cameras.Probe.Rear.Height"), -1.0f);
        EXPECT_EQ(m_oMgr.GetInt("Cameras.Probe.Rear.Count"), -1);
    }
}

// A gain or a damping of infinity or no number is clamped by no setting and breaks what it feeds: refused,
// reported, neither stored nor mirrored.
TEST_F(RcTunableMemberTest, AValueThatIsNotFiniteIsRefusedAndTheFieldKept)
{
    const Core::Testing::QuietDataChecks oQuiet;
    QelGameContext::GetInstance().SetEditorMode(true);
    m_pProbe->m_bDeclared = true;
    WriteEveryProperty();
    const float fInfinity = std::numeric_limits<float>::infinity();
    for (const float fBad : {std::nanf(""), fInfinity, -fInfinity})
    {
        SCOPED_TRACE(fBad);
        // Cleared per pass, so the count is three each time: one for each refused write, the
        // Offset with its single bad axis counting once.
        Core::DataCheck::ClearReports();
        Write(*m_pProbe, "Height", fBad);
        Write(*m_pProbe, "Offset", Math::Vector3(1.0f, fBad, 3.0f));
        Write(*m_pProbe, "Second", fBad);
        EXPECT_EQ(Core::DataCheck::GetReports().size(), 3u);
        EXPECT_EQ(m_pProbe->m_fHeight, 2.5f);
        EXPECT_EQ(m_pProbe->m_vOffset, Math::Vector3(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(m_pProbe->m_aValues[1], 4.5f);
        EXPECT_EQ(m_oMgr.GetFloat("Cameras.Probe.Rear.Height"), 2.5f);
        EXPECT_EQ(m_oMgr.GetFloat("Cameras.Probe.Rear.Offset.y"), 2.0f);
    }
}

TEST(FormatParentGroupTest, FirstNameIsTheParentsSecondTheActorsOwn)
{
    GameServices::Actor oRoot("CamMgr", 1, nullptr);
    GameServices::Actor* pChild = oRoot.AddChild(std::make_unique<GameServices::Actor>("Chase", 2, nullptr));
    EXPECT_EQ(FormatParentGroup("%s.SpringCam.%s", *pChild), "CamMgr.SpringCam.Chase");
    // A root actor has no parent, so the first name is empty and the result starts with the dot.
    EXPECT_EQ(FormatParentGroup("%s.SpringCam.%s", oRoot), ".SpringCam.CamMgr");
    EXPECT_EQ(FormatParentGroup("Fixed", oRoot), "Fixed");
}
