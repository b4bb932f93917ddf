#pragma once
// Small component classes for engine tests: one family with properties of every basic kind, and one
// that writes every life-cycle call and frame slot it gets into a shared log.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Color.h"
#include "Corvane/Math/Vector3.h"

#include <string>
#include <vector>

class TestPropertyBase : public Corvane::GameServices::Component
{
public:
    explicit TestPropertyBase(Corvane::GameServices::Actor& oOwner,
                              const Corvane::GameServices::CreationDesc& oDesc = {})
        : Component(oOwner, oDesc)
    {
    }
    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(*this); }
    void RegisterMyStaticMember() override;
    int OnPropertyModified(Corvane::Core::StringId oName) override;
    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

    float m_fSpeed = 1.5f;
    int m_iCount = 3;
    std::vector<std::string> m_oModified; // names given to OnPropertyModified, in order
};

class TestPropertyDerived : public TestPropertyBase
{
public:
    using TestPropertyBase::TestPropertyBase;
    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(*this); }
    void RegisterMyStaticMember() override;
    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

    bool m_bEnabled = false;
    std::string m_sLabel = "start";
    Corvane::Math::Vector3 m_vOffset{1.0f, 2.0f, 3.0f};
    Corvane::Math::Color m_oTint{0.5f, 0.5f, 0.5f, 1.0f};
};

class TestRecorder : public Corvane::GameServices::Component
{
public:
    explicit TestRecorder(Corvane::GameServices::Actor& oOwner,
                          const Corvane::GameServices::CreationDesc& oDesc = {})
        : Component(oOwner, oDesc)
    {
    }
    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(*this); }
    void RegisterMyStaticMember() override;
    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    int Start(Corvane::Game::GameContext& oContext) override;
    int Stop(Corvane::Game::GameContext& oContext) override;
    int Manage(Corvane::Game::GameContext& oContext) override;
    int PostManage(Corvane::Game::GameContext& oContext) override;
    int PostUpdate(Corvane::Game::GameContext& oContext) override;
    int BeforePhysicsStep(Corvane::Game::GameContext& oContext, float fStep) override;
    int AfterPhysicsStep(Corvane::Game::GameContext& oContext, float fStep) override;

    // "<actor>:<call>" for every call any recorder got.
    static std::vector<std::string> s_oLog;
    static void Record(const Corvane::GameServices::Component& oComponent, const char* szCall);

    bool m_bSlots = true; // ask for every frame slot in PostObjectInit
};

// Registers the test classes with the object factory (once per process).
void RegisterTestComponents();
