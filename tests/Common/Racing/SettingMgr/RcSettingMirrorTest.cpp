/*
 * Checks when a component's setters copy tuned values into the global settings, and when they must
 * not. The probe component stores each value and then hands it to MirrorTunable, which reaches the
 * settings named after the owning actor. The tests write through the reflected members, then read
 * the settings back from the manager. A copy needs editor mode, the probe's declared flag and a
 * manager in g_pRcSettingMgr; the tests take these away one at a time. The last test checks the
 * key format alone.
 */
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/vector.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;

namespace
{

// A tunable component: its setters store the value, then mirror it into the settings of their keys.
class TunableProbe : public GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(TunableProbe, Corvane::GameServices::Component);

public:
    explicit TunableProbe(GameServices::Actor& oOwner) : Component(oOwner) {}

    // Uses g_pRcSettingMgr unchecked, so the manager must be in place first. The floats start at
    // -1, a value that no test writes, so a setting still at -1 was not reached by a setter.
    void DeclareSettings()
    {
        const std::string sName = GetOwner().GetName().GetString();
        // One key per axis and per index, because the setters' keys, such as "%s.MassSize", stand
        // for a group of settings rather than for one.
        for (const char* szKey : {"%s.MassSize.x", "%s.MassSize.y", "%s.MassSize.z", "%s.SpeedRef.0",
                                  "%s.SpeedRef.1", "%s.BrakingTime"})
        {
            g_pRcSettingMgr->DeclareSetting(RcSettingMirror::FormatKey(szKey, sName),
                                            RcSettingValue::E_SETTING_TYPE_FLOAT, -1.0f, 0.1f, -100.0f,
                                            100.0f);
        }
        g_pRcSettingMgr->DeclareSetting(sName + ".AutoIncline", RcSettingValue::E_SETTING_TYPE_INT, 0.0f,
                                        1.0f, 0.0f, 1.0f);
        m_bSettingsDeclared = true;
    }

    Math::Vector3 GetMassSize() const { return m_vMassSize; }
    // The value is stored first, so the component holds it even when nothing is mirrored. The key
    // names no axis: (2, 3, 4) arrives as 2 in Truck01.MassSize.x, 3 in .y and 4 in .z.
    void SetMassSize(const Math::Vector3& vValue)
    {
        m_vMassSize = vValue;
        MirrorTunable(*this, "%s.MassSize", vValue);
    }
    Corvane::vector<float> GetSpeedRef() const { return m_vSpeedRef; }
    void SetSpeedRef(const Corvane::vector<float>& vValues)
    {
        m_vSpeedRef = vValues;
        // Each element goes to the key that carries its index, so {10, 20} lands in SpeedRef.0 and
        // SpeedRef.1.
        MirrorTunable(*this, "%s.SpeedRef.%d", vValues);
    }
    float GetBrakingTime() const { return m_fBrakingTime; }
    void SetBrakingTime(const float& fValue)
    {
        m_fBrakingTime = fValue;
        MirrorTunable(*this, "%s.BrakingTime", fValue);
    }
    bool GetAutoIncline() const { return m_bAutoIncline; }
    void SetAutoIncline(const bool& bValue)
    {
        m_bAutoIncline = bValue;
        MirrorTunable(*this, "%s.AutoIncline", bValue);
    }

    Math::Vector3 m_vMassSize{1.0f, 1.0f, 1.0f};
    Corvane::vector<float> m_vSpeedRef;
    float m_fBrakingTime = 0.0f;
    bool m_bAutoIncline = false;
    bool m_bSettingsDeclared = false;

    bool AreSettingsDeclared() const { return m_bSettingsDeclared; }
    const std::string& GetSettingsOwner() const { return GetOwner().GetName().GetString(); }
};

// The texts and types must match the calls to Write, which finds a member by its text and casts it
// to the argument's type.
void TunableProbe::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Mass size", &TunableProbe::GetMassSize,
                                                     &TunableProbe::SetMassSize));
    pMap->Add(Core::MakeGenericMember<Corvane::vector<float>>("SpeedRef", &TunableProbe::GetSpeedRef,
                                                              &TunableProbe::SetSpeedRef));
    pMap->Add(Core::MakeGenericMember<float>("Braking time from top speed", &TunableProbe::GetBrakingTime,
                                             &TunableProbe::SetBrakingTime));
    pMap->Add(Core::MakeGenericMember<bool>("Auto incline", &TunableProbe::GetAutoIncline,
                                            &TunableProbe::SetAutoIncline));
}

// Goes through the reflected member rather than the setter itself, so the registration is tested
// too. T is deduced from the argument and must be the member's exact type: 1.25f fits a float
// member, 1.25 would not. A failed ASSERT_NE returns from this function only; the calling test
// goes on.
template <class T> void Write(TunableProbe& oProbe, const char* szName, const T& oValue)
{
    auto* pMember =
        dynamic_cast<Core::MemberTraits<T>*>(Core::MemberMap::FindInHierarchy(oProbe.GetTypeInfo(), szName));
    ASSERT_NE(pMember, nullptr) << szName;
    pMember->SetValue(&oProbe, oValue);
}

class RcSettingMirrorTest : public testing::Test
{
protected:
    RcSettingMirrorTest() : m_oActor("Truck01", 1, nullptr), m_oProbe(m_oActor)
    {
        m_pMgr->CreateRoot();
        g_pRcSettingMgr = m_pMgr.get();
        m_oProbe.RegisterMyStaticMember();
    }
    ~RcSettingMirrorTest() override
    {
        // The pointer and the editor mode outlive the fixture, so both are put back for the next
        // test. The pointer is cleared here because m_pMgr is destroyed only after this body.
        g_pRcSettingMgr = nullptr;
        QelGameContext::GetInstance().SetEditorMode(false);
    }

    // Declared first, so the manager is made before the actor and the probe and destroyed after
    // them.
    std::unique_ptr<RcSettingMgr> m_pMgr = std::make_unique<RcSettingMgr>();
    GameServices::Actor m_oActor;
    TunableProbe m_oProbe;
};

} // namespace

TEST_F(RcSettingMirrorTest, SettersMirrorIntoTheSettingsOnlyInEditorModeOnceDeclared)
{
    struct Case
    {
        const char* szName;
        bool bEditorMode;
        bool bDeclared;
        bool bMirrored;
    };
    const Case aCases[] = {
        {"editor mode, declared", true, true, true},
        {"game mode, declared", false, true, false},
        {"editor mode, not declared", true, false, false},
    };
    for (const Case& oCase : aCases)
    {
        // A new manager brings every setting back to its starting value, so a 2 mirrored by one
        // case can't be seen by the next. The assignment destroys the previous manager, which is
        // why the global pointer must be set again.
        m_pMgr = std::make_unique<RcSettingMgr>();
        m_pMgr->CreateRoot();
        g_pRcSettingMgr = m_pMgr.get();
        QelGameContext::GetInstance().SetEditorMode(oCase.bEditorMode);
        m_oProbe.m_bSettingsDeclared = false;
        m_oProbe.DeclareSettings();
        // Overwrites the flag that DeclareSettings has just set. The settings exist in all three
        // cases, so the undeclared one differs by the flag alone and still has a -1 to read.
        m_oProbe.m_bSettingsDeclared = oCase.bDeclared;

        Write(m_oProbe, "Mass size", Math::Vector3(2.0f, 3.0f, 4.0f));
        Write(m_oProbe, "SpeedRef", Corvane::vector<float>{10.0f, 20.0f});
        Write(m_oProbe, "Braking time from top speed", 1.25f);
        Write(m_oProbe, "Auto incline", true);

        EXPECT_EQ(m_oProbe.m_vMassSize, Math::Vector3(2.0f, 3.0f, 4.0f)) << oCase.szName;
        // Holds for the float settings only; AutoIncline starts at 0 and is compared on its own
        // below.
        const auto Expected = [&](float fMirrored) { return oCase.bMirrored ? fMirrored : -1.0f; };
        EXPECT_EQ(m_pMgr->GetFloat("Truck01.MassSize.x"), Expected(2.0f)) << oCase.szName;
        EXPECT_EQ(m_pMgr->GetFloat("Truck01.MassSize.y"), Expected(3.0f)) << oCase.szName;
        EXPECT_EQ(m_pMgr->GetFloat("Truck01.MassSize.z"), Expected(4.0f)) << oCase.szName;
        EXPECT_EQ(m_pMgr->GetFloatById(RcSettingMgr::GetSettingId("Truck01.SpeedRef.0")), Expected(10.0f))
            << oCase.szName;
        EXPECT_EQ(m_pMgr->GetFloat("Truck01.SpeedRef.1"), Expected(20.0f)) << oCase.szName;
        EXPECT_EQ(m_pMgr->GetFloat("Truck01.BrakingTime"), Expected(1.25f)) << oCase.szName;
        EXPECT_EQ(m_pMgr->GetInt("Truck01.AutoIncline"), oCase.bMirrored ? 1 : 0) << oCase.szName;
    }
}

// Only indices 0 and 1 are declared. The third element has no setting to go to, and mirroring must
// not create SpeedRef.2 for it.
TEST_F(RcSettingMirrorTest, AListLongerThanItsDeclaredSettingsTouchesNoOtherSetting)
{
    QelGameContext::GetInstance().SetEditorMode(true);
    m_oProbe.DeclareSettings();
    Write(m_oProbe, "SpeedRef", Corvane::vector<float>{1.0f, 2.0f, 3.0f});
    EXPECT_EQ(m_pMgr->GetFloat("Truck01.SpeedRef.1"), 2.0f);
    EXPECT_EQ(m_pMgr->FindSetting(RcSettingMgr::GetSettingId("Truck01.SpeedRef.2")), nullptr);
}

TEST_F(RcSettingMirrorTest, WithoutASettingsManagerNothingIsMirrored)
{
    QelGameContext::GetInstance().SetEditorMode(true);
    m_oProbe.DeclareSettings();
    // Cleared only after declaring, which needs it. The fixture still owns the manager, so the
    // untouched -1 can be read through m_pMgr.
    g_pRcSettingMgr = nullptr;
    Write(m_oProbe, "Braking time from top speed", 3.0f);
    EXPECT_EQ(m_oProbe.m_fBrakingTime, 3.0f);
    EXPECT_EQ(m_pMgr->GetFloat("Truck01.BrakingTime"), -1.0f);
}

TEST(RcSettingMirrorKeyTest, KeysAreFormedFromTheOwnerAndTheIndex)
{
    struct Case
    {
        const char* szKey;
        const char* szOwner;
        int iIndex;
        const char* szName;
    };
    // Only %s and %d are replaced: a lone % at the end and the unknown %x stay as they are. An
    // owner named "%d" is not scanned again, so index 3 doesn't appear in "%d.%x".
    const Case aCases[] = {
        {"%s.BrakingTime", "Truck01", 0, "Truck01.BrakingTime"},
        {"%s.SpeedRef.%d", "Truck01", 12, "Truck01.SpeedRef.12"},
        {"%s.Drift.MinRatio", "Truck01.RcRespawnChecker", 0, "Truck01.RcRespawnChecker.Drift.MinRatio"},
        {"%s.100%", "A", 0, "A.100%"},
        {"%s.%x", "%d", 3, "%d.%x"},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(RcSettingMirror::FormatKey(oCase.szKey, oCase.szOwner, oCase.iIndex), oCase.szName);
    }
}
