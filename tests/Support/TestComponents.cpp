#include "tests/Support/TestComponents.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ComponentCreator.h"
#include "Corvane/GameServices/ObjectFactory.h"

using namespace Corvane;

const Core::TYPE_INFO* TestPropertyBase::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("TestPropertyBase", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void TestPropertyBase::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(new Core::FieldMember<float>("Speed", &TestPropertyBase::m_fSpeed));
        pMap->Add(new Core::FieldMember<int>("Count", &TestPropertyBase::m_iCount));
    }
}

void TestPropertyBase::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}

int TestPropertyBase::OnPropertyModified(Core::StringId oName)
{
    m_oModified.push_back(oName.GetString());
    return 0;
}

const Core::TYPE_INFO* TestPropertyDerived::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("TestPropertyDerived", TestPropertyBase::GetStaticTypeInfo(),
                                           nullptr, 0);
    return &s_oRecord;
}

void TestPropertyDerived::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(new Core::FieldMember<bool>("Enabled", &TestPropertyDerived::m_bEnabled));
        pMap->Add(new Core::FieldMember<std::string>("Label text", &TestPropertyDerived::m_sLabel));
        pMap->Add(new Core::FieldMember<Math::Vector3>("Offset", &TestPropertyDerived::m_vOffset));
        pMap->Add(new Core::FieldMember<Math::Color>("Tint", &TestPropertyDerived::m_oTint));
    }
}

void TestPropertyDerived::RegisterMyStaticMember()
{
    TestPropertyBase::RegisterMyStaticMember();
    BuildMemberMap();
}

std::vector<std::string> TestRecorder::s_oLog;

const Core::TYPE_INFO* TestRecorder::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("TestRecorder", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void TestRecorder::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(new Core::FieldMember<bool>("Slots", &TestRecorder::m_bSlots));
    }
}

void TestRecorder::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}

void TestRecorder::Record(const GameServices::Component& oComponent, const char* szCall)
{
    s_oLog.push_back(oComponent.GetOwner().GetName().GetString() + ":" + szCall);
}

int TestRecorder::PostObjectInit(Game::GameContext&)
{
    Record(*this, "PostObjectInit");
    if (m_bSlots)
    {
        for (int iSlot : {GameServices::E_CALLBACK_MANAGE, GameServices::E_CALLBACK_POST_MANAGE,
                          GameServices::E_CALLBACK_POST_UPDATE, GameServices::E_CALLBACK_BEFORE_PHYSICS_STEP,
                          GameServices::E_CALLBACK_AFTER_PHYSICS_STEP})
        {
            RegisterCallback(iSlot);
        }
    }
    return 0;
}

int TestRecorder::Start(Game::GameContext&)
{
    Record(*this, "Start");
    return 0;
}

int TestRecorder::Stop(Game::GameContext&)
{
    Record(*this, "Stop");
    return 0;
}

int TestRecorder::Manage(Game::GameContext&)
{
    Record(*this, "Manage");
    return 0;
}

int TestRecorder::PostManage(Game::GameContext&)
{
    Record(*this, "PostManage");
    return 0;
}

int TestRecorder::PostUpdate(Game::GameContext&)
{
    Record(*this, "PostUpdate");
    return 0;
}

int TestRecorder::BeforePhysicsStep(Game::GameContext&, float)
{
    Record(*this, "BeforePhysicsStep");
    return 0;
}

int TestRecorder::AfterPhysicsStep(Game::GameContext&, float)
{
    Record(*this, "AfterPhysicsStep");
    return 0;
}

void RegisterTestComponents()
{
    GameServices::ObjectFactory& oFactory = GameServices::ObjectFactory::GetInstance();
    if (oFactory.FindCreator("TestRecorder"))
    {
        return;
    }
    oFactory.RegisterComponentIntern(new GameServices::ComponentCreator<TestPropertyBase>(),
                                     "TestPropertyBase");
    oFactory.RegisterComponentIntern(new GameServices::ComponentCreator<TestPropertyDerived>(),
                                     "TestPropertyDerived");
    oFactory.RegisterComponentIntern(new GameServices::ComponentCreator<TestRecorder>(), "TestRecorder");
}
