/*
 * Supplies components whose properties and callbacks leave visible traces that a test can compare.
 * AddMembers publishes the fields under text names; changes made through those names end up in the
 * fields and, for notifications and setter calls, in per-object lists. The recorder instead writes
 * to one static log, so the order of calls across several actors can be checked.
 * RegisterTestComponents must run before the object factory can create these classes by name.
 */
#include "tests/Support/TestComponents.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ComponentCreator.h"
#include "Corvane/GameServices/ObjectFactory.h"

using namespace Corvane;

void TestPropertyBase::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<float>("Speed", &TestPropertyBase::m_fSpeed));
    pMap->Add(new Core::FieldMember<int>("Count", &TestPropertyBase::m_iCount));
}

// Notifications for the derived class land in this same list, since it inherits this method.
// Repeated changes of one property are kept as separate entries.
int TestPropertyBase::OnPropertyModified(Core::StringId oName)
{
    m_oModified.push_back(oName.GetString());
    return 0;
}

// Lists only the fields this class adds; "Speed" and "Count" stay with the base's AddMembers.
void TestPropertyDerived::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<bool>("Enabled", &TestPropertyDerived::m_bEnabled));
    pMap->Add(new Core::FieldMember<std::string>("Label text", &TestPropertyDerived::m_sLabel));
    pMap->Add(new Core::FieldMember<Math::Vector3>("Offset", &TestPropertyDerived::m_vOffset));
    pMap->Add(new Core::FieldMember<Math::Color>("Tint", &TestPropertyDerived::m_oTint));
}

// High has the value 7 at position 2, so a test can tell a value from a table position; for Low
// and Medium the two are equal. The end mark is a full entry and is included in the 4 that SizeOf
// returns, so a new gear changes both numbers.
const Core::StringEnumerator TestGear::s_aTable[4] = {
    {0, 0, "Low", "Low"}, {1, 0, "Medium", "Medium"}, {7, 0, "High", "High"}, {3, 0, "The end", "The end"}};

namespace
{

// The field is a template argument, so each property gets its own Get and Set instance and needs
// no stored field pointer. For m_iSetInteger, the setter first adds "set" to m_oCalls and then
// assigns the value.
template <class T, T TestAllKinds::*pField> Core::GenericMember<T>* MakeTestGetterSetter(const char* szName)
{
    return Core::MakeGenericMember<T>(szName, &TestAllKinds::Get<T, pField>, &TestAllKinds::Set<T, pField>);
}

} // namespace

void TestAllKinds::AddMembers(Core::MemberMap* pMap)
{
    // These entries point straight at the fields, so writing one leaves no "set" in m_oCalls.
    pMap->Add(new Core::FieldMember<bool>("Flag", &TestAllKinds::m_bFlag));
    pMap->Add(new Core::FieldMember<int>("Integer", &TestAllKinds::m_iInteger));
    pMap->Add(new Core::FieldMember<float>("Number", &TestAllKinds::m_fNumber));
    pMap->Add(new Core::FieldMember<Math::Vector2>("Point", &TestAllKinds::m_vPoint));
    pMap->Add(new Core::FieldMember<Math::Vector3>("Offset", &TestAllKinds::m_vOffset));
    pMap->Add(new Core::FieldMember<Math::Color>("Tint", &TestAllKinds::m_oTint));
    pMap->Add(new Core::FieldMember<std::string>("Text", &TestAllKinds::m_sText));
    pMap->Add(new Core::FieldMember<Core::GenericStringEnum>("Gear", &TestAllKinds::m_oGear));
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Link", &TestAllKinds::m_oLink));
    pMap->Add(new Core::FieldMember<Core::EntityPropertyVector>("Links", &TestAllKinds::m_oLinks));
    pMap->Add(new Core::FieldMember<Corvane::vector<float>>("Numbers", &TestAllKinds::m_vNumbers));
    pMap->Add(new Core::FieldMember<Corvane::vector<int>>("Integers", &TestAllKinds::m_vIntegers));
    pMap->Add(new Core::FieldMember<Corvane::vector<std::string>>("Texts", &TestAllKinds::m_vTexts));
    pMap->Add(new Core::FieldMember<Core::HandleResource>("Music", &TestAllKinds::m_oMusic));
    pMap->Add(new Core::FieldMember<Graphics::TextureResource>("Map", &TestAllKinds::m_oMap));
    pMap->Add(new Core::FieldMember<Graphics::AnimationResource>("Animation", &TestAllKinds::m_oAnimation));
    pMap->Add(new Core::FieldMember<Graphics::MaterialResource>("Material", &TestAllKinds::m_oMaterial));
    pMap->Add(new Core::FieldMember<Corvane::vector<Graphics::MaterialResource>>(
        "Materials", &TestAllKinds::m_vMaterials));
    // From here on the properties go through the accessors. Their names carry the suffix because
    // both groups share one map, where "Flag" and "Flag (get/set)" must stay apart.
    pMap->Add(MakeTestGetterSetter<bool, &TestAllKinds::m_bSetFlag>("Flag (get/set)"));
    pMap->Add(MakeTestGetterSetter<int, &TestAllKinds::m_iSetInteger>("Integer (get/set)"));
    pMap->Add(MakeTestGetterSetter<float, &TestAllKinds::m_fSetNumber>("Number (get/set)"));
    pMap->Add(MakeTestGetterSetter<Core::GenericStringEnum, &TestAllKinds::m_oSetGear>("Gear (get/set)"));
    pMap->Add(MakeTestGetterSetter<Math::Vector2, &TestAllKinds::m_vSetPoint>("Point (get/set)"));
    pMap->Add(MakeTestGetterSetter<Math::Vector3, &TestAllKinds::m_vSetOffset>("Offset (get/set)"));
    pMap->Add(
        MakeTestGetterSetter<Corvane::vector<float>, &TestAllKinds::m_vSetNumbers>("Numbers (get/set)"));
    pMap->Add(
        MakeTestGetterSetter<Corvane::vector<std::string>, &TestAllKinds::m_vSetTexts>("Texts (get/set)"));
}

int TestAllKinds::OnPropertyModified(Core::StringId oName)
{
    // Uses the same list as the setters, so a test can check their relative order: a setter call
    // followed by a notification for "Number (get/set)" reads "set", "modified:Number (get/set)".
    m_oCalls.push_back("modified:" + oName.GetString());
    return 0;
}

// Shared by all recorders and not emptied by anything in this class, so entries from an earlier
// test remain until a test clears them.
std::vector<std::string> TestRecorder::s_oLog;

void TestRecorder::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<bool>("Slots", &TestRecorder::m_bSlots));
}

// The Start of an actor named "Truck" is logged as "Truck:Start". Two recorders on the same actor
// give identical entries.
void TestRecorder::Record(const GameServices::Component& oComponent, const char* szCall)
{
    s_oLog.push_back(oComponent.GetOwner().GetName().GetString() + ":" + szCall);
}

int TestRecorder::PostObjectInit(Game::GameContext&)
{
    Record(*this, "PostObjectInit");
    // The flag is read once, here, so it has to be set before this call; changing it later neither
    // adds nor removes a slot.
    if (m_bSlots)
    {
        // These seven slots match the seven frame methods below, from Manage to DrawGizmo. A
        // further frame method needs its slot added here as well as its override.
        for (int iSlot : {GameServices::E_CALLBACK_MANAGE, GameServices::E_CALLBACK_POST_MANAGE,
                          GameServices::E_CALLBACK_POST_UPDATE, GameServices::E_CALLBACK_BEFORE_PHYSICS_STEP,
                          GameServices::E_CALLBACK_AFTER_PHYSICS_STEP, GameServices::E_CALLBACK_POST_STEP,
                          GameServices::E_CALLBACK_DRAW_GIZMO})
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

// The step length is left out of the log, so entries compare equal whatever step the physics uses.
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

int TestRecorder::PostStep(Game::GameContext&)
{
    Record(*this, "PostStep");
    return 0;
}

void TestRecorder::DrawGizmo(Game::GameContext&)
{
    Record(*this, "DrawGizmo");
}

void RegisterTestComponents()
{
    GameServices::ObjectFactory& oFactory = GameServices::ObjectFactory::GetInstance();
    // One class stands for all four, which works because they are registered together. A class
    // added to this function is covered by the same check, while registering "TestRecorder"
    // elsewhere first would leave the others out.
    if (oFactory.FindCreator("TestRecorder"))
    {
        return;
    }
    oFactory.RegisterComponentIntern(new GameServices::ComponentCreator<TestPropertyBase>(),
                                     "TestPropertyBase");
    oFactory.RegisterComponentIntern(new GameServices::ComponentCreator<TestPropertyDerived>(),
                                     "TestPropertyDerived");
    oFactory.RegisterComponentIntern(new GameServices::ComponentCreator<TestRecorder>(), "TestRecorder");
    oFactory.RegisterComponentIntern(new GameServices::ComponentCreator<TestAllKinds>(), "TestAllKinds");
}
