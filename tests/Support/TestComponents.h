#pragma once
// Small component classes for engine tests: one family with properties of the basic kinds, one class
// with a property of every kind (members and getter/setter pairs), and one that writes every life-cycle
// call and frame slot it gets into a shared log.

#include "Corvane/Core/EntityPropertyVector.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/ResourceProperties.h"
#include "Corvane/Math/Color.h"
#include "Corvane/Math/Vector2.h"
#include "Corvane/Math/Vector3.h"
#include "Corvane/vector.h"

#include <string>
#include <vector>

class TestPropertyBase : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(TestPropertyBase, Corvane::GameServices::Component);

public:
    explicit TestPropertyBase(Corvane::GameServices::Actor& oOwner,
                              const Corvane::GameServices::CreationDesc& oDesc = {})
        : Component(oOwner, oDesc)
    {
    }
    int OnPropertyModified(Corvane::Core::StringId oName) override;

    float m_fSpeed = 1.5f;
    int m_iCount = 3;
    std::vector<std::string> m_oModified; // names given to OnPropertyModified, in order
};

class TestPropertyDerived : public TestPropertyBase
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(TestPropertyDerived, TestPropertyBase);

public:
    using TestPropertyBase::TestPropertyBase;

    bool m_bEnabled = false;
    std::string m_sLabel = "start";
    Corvane::Math::Vector3 m_vOffset{1.0f, 2.0f, 3.0f};
    Corvane::Math::Color m_oTint{0.5f, 0.5f, 0.5f, 1.0f};
};

// A typed enumeration: Low 0, Medium 1, High 7, then the end mark.
class TestGear : public Corvane::Core::StringEnumeration
{
public:
    explicit TestGear(int iValue) { m_iIndex = GetIndex(iValue); }
    const Corvane::Core::StringEnumerator* GetTable() const override { return s_aTable; }
    std::size_t SizeOf() const override { return 4; }

    static const Corvane::Core::StringEnumerator s_aTable[4];
};

// One property of every kind. Member properties are named after their kind ("Number"); getter/setter
// properties add " (get/set)" and are served by Get/Set below, which log "set" on every setter call.
class TestAllKinds : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(TestAllKinds, Corvane::GameServices::Component);

public:
    explicit TestAllKinds(Corvane::GameServices::Actor& oOwner,
                          const Corvane::GameServices::CreationDesc& oDesc = {})
        : Component(oOwner, oDesc)
    {
    }
    int OnPropertyModified(Corvane::Core::StringId oName) override;

    template <class T, T TestAllKinds::*pField> T Get() const { return this->*pField; }
    template <class T, T TestAllKinds::*pField> void Set(const T& oValue)
    {
        m_oCalls.push_back("set");
        this->*pField = oValue;
    }

    bool m_bFlag = false;
    int m_iInteger = 3;
    float m_fNumber = 1.5f;
    Corvane::Math::Vector2 m_vPoint{1.0f, 2.0f};
    Corvane::Math::Vector3 m_vOffset{1.0f, 2.0f, 3.0f};
    Corvane::Math::Color m_oTint{0.5f, 0.5f, 0.5f, 1.0f};
    std::string m_sText = "start";
    Corvane::Core::GenericStringEnum m_oGear = TestGear(1);
    Corvane::Core::EntityProperty m_oLink;
    Corvane::Core::EntityPropertyVector m_oLinks;
    Corvane::vector<float> m_vNumbers{0.5f};
    Corvane::vector<int> m_vIntegers{1, 2};
    Corvane::vector<std::string> m_vTexts{"a"};
    Corvane::Core::HandleResource m_oMusic;
    Corvane::Graphics::TextureResource m_oMap;
    Corvane::Graphics::AnimationResource m_oAnimation;
    Corvane::Graphics::MaterialResource m_oMaterial;
    Corvane::vector<Corvane::Graphics::MaterialResource> m_vMaterials;

    bool m_bSetFlag = true;
    int m_iSetInteger = -1;
    float m_fSetNumber = 2.5f;
    Corvane::Core::GenericStringEnum m_oSetGear = TestGear(7);
    Corvane::Math::Vector2 m_vSetPoint{3.0f, 4.0f};
    Corvane::Math::Vector3 m_vSetOffset{4.0f, 5.0f, 6.0f};
    Corvane::vector<float> m_vSetNumbers{1.0f, 2.0f};
    Corvane::vector<std::string> m_vSetTexts{"b", "c"};

    std::vector<std::string> m_oCalls; // "set" per setter call, "modified:<name>" per OnPropertyModified
};

class TestRecorder : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(TestRecorder, Corvane::GameServices::Component);

public:
    explicit TestRecorder(Corvane::GameServices::Actor& oOwner,
                          const Corvane::GameServices::CreationDesc& oDesc = {})
        : Component(oOwner, oDesc)
    {
    }

    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    int Start(Corvane::Game::GameContext& oContext) override;
    int Stop(Corvane::Game::GameContext& oContext) override;
    int Manage(Corvane::Game::GameContext& oContext) override;
    int PostManage(Corvane::Game::GameContext& oContext) override;
    int PostUpdate(Corvane::Game::GameContext& oContext) override;
    int BeforePhysicsStep(Corvane::Game::GameContext& oContext, float fStep) override;
    int AfterPhysicsStep(Corvane::Game::GameContext& oContext, float fStep) override;
    int PostStep(Corvane::Game::GameContext& oContext) override;
    void DrawGizmo(Corvane::Game::GameContext& oContext) override;

    // "<actor>:<call>" for every call any recorder got.
    static std::vector<std::string> s_oLog;
    static void Record(const Corvane::GameServices::Component& oComponent, const char* szCall);

    bool m_bSlots = true; // ask for every frame slot in PostObjectInit
};

// Registers the test classes with the object factory (once per process).
void RegisterTestComponents();
