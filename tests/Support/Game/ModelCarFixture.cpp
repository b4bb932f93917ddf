/*
 * Builds level files as text and loads them to get two comparable cars. The constructor fills a
 * temporary data folder with the sample data, three materials and two animations. A test then
 * calls WriteLevel with the component and child text of each car, and Load with the same name.
 * Load leaves the cars' HvVehicle components in m_pOwner and m_pOld, which belong to the loaded
 * level and must not be used after it is unloaded.
 */
#include "tests/Support/Game/ModelCarFixture.h"

#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Sources/Showroom/HvVehicle.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

// Returns one actor's table as level text. sRoot goes in front of the fixed components and
// sChildren after the fixed children, so both must be complete entries ending in a comma, or be
// empty. Front wheels sit at negative y, rear wheels at positive y. The position is fixed, so both
// cars of a level start at the same place.
std::string Car(const char* szName, int iUID, const std::string& sRoot, const std::string& sChildren)
{
    // UIDs count up from the car's own: for 100, the wheels take 101 to 104, the spoiler 105 and
    // the marker 109. Extra children need UIDs from 110 on.
    const auto Id = [iUID](int iOffset) { return std::to_string(iUID + iOffset); };
    return std::string("  { Name = '") + szName + "', UID = " + Id(0) +
           ", Position = {0, 0, 3}, Components = {\n" + sRoot +
           "    { Class = 'RigidBody', Properties = { Mass = 1200, ['Collision group'] = 2,\n"
           "      Shapes = { { Type = 'Box', Size = {2.5, 6, 1.5} } } } },\n"
           "    { Class = 'GwEngineVehiclePhysic' },\n"
           "    { Class = 'RcVehiclePhysicSettings' },\n"
           "    { Class = 'RcVehicleCarac', Properties = { ['SpeedRef'] = {0, 40, 80, 130},\n"
           "      ['TurningRadius'] = {5, 14, 35, 70} } },\n"
           "    { Class = 'GwArcadeGearBox', Properties = { Speed = {0, 30, 60, 90, 110, 130},\n"
           "      Acceleration = {0, 2.5, 6, 11, 16, 20} } },\n"
           "    { Class = 'HvVehicle', Properties = { Control = 'Human' } } },\n"
           "    Children = {\n" +
           ModelCarFixture::Wheel("Wheel_FL", iUID + 1, "Left", "Front", "{-1, -2, 0}") +
           ModelCarFixture::Wheel("Wheel_FR", iUID + 2, "Right", "Front", "{1, -2, 0}") +
           ModelCarFixture::Wheel("Wheel_RL", iUID + 3, "Left", "Rear", "{-1, 2, 0}") +
           ModelCarFixture::Wheel("Wheel_RR", iUID + 4, "Right", "Rear", "{1, 2, 0}") +
           "      { Name = 'Spoiler', UID = " + Id(5) +
           ", Position = {0, 2.5, 1}, Components = {\n"
           "        { Class = 'Mesh', Properties = { Model = 'Spoiler', Nodes = {'Wing 0 0 0 1'} } },\n"
           "        { Class = 'HvCarAnimation', Properties = { Animation = 'DATA:/Anims/Spoiler.anm', "
           "Speed = 2 } } } },\n"
           "      { Name = 'Exhaust_BackGear', UID = " +
           Id(6) +
           ", Components = { { Class = 'Mesh', Properties = { Model = 'Flash' } } } },\n"
           "      { Name = 'Lamp_BackGlow', UID = " +
           Id(7) +
           ", Components = { { Class = 'Mesh', Properties = { Model = 'Glow' } } } },\n"
           "      { Name = 'Shadow', UID = " +
           Id(8) +
           ", Components = { { Class = 'Mesh', Properties = { Model = 'Shadow' } } } },\n"
           "      { Name = 'Marker', UID = " +
           Id(9) + " },\n" + sChildren + "    } },\n";
}

HvVehicle* FindCar(const char* szName)
{
    GameServices::Actor* pActor = GameServices::ObjectFactory::GetActorByName(Core::StringId(szName));
    // A missing actor and an actor without the component both give null, which Load reports.
    return pActor ? pActor->GetComponent<HvVehicle>() : nullptr;
}

} // namespace

// Each of these root strings is a whole component entry with its trailing comma, so a test can
// join them in any combination with +.
const std::string ModelCarFixture::s_sBody =
    "    { Class = 'Mesh', Properties = { Model = 'Body', Nodes = {'Door 0 0 0 1', 'Bonnet 0 0 0 2', "
    "'Windows 0 0 0 1:TRUCKGLASSDISTORTION'} } },\n";
// The material to change is the same Car.cma that the constructor writes, and the two listed are
// its Red.cma and Blue.cma.
const std::string ModelCarFixture::s_sPaints =
    "    { Class = 'RcMaterialInterpolator', Properties = { Materials = {'DATA:/Effects/Red.cma', "
    "'DATA:/Effects/Blue.cma'}, ['Material to change'] = 'DATA:/Effects/Car.cma' } },\n";
const std::string ModelCarFixture::s_sRootAnimation =
    "    { Class = 'HvCarAnimation', Properties = { Animation = 'DATA:/Anims/Body.anm' } },\n";

ModelCarFixture::ModelCarFixture()
{
    // The sample data is copied first and the test's own files are added to it. GoogleTest
    // constructs the fixture before calling SetUp, so the folder is complete when the game starts.
    m_oData.CopyFolder(GetSampleData(), ".");
    // Gloss 0 and a black tint differ from both paints, so a changed material can be told from the
    // untouched one.
    m_oData.WriteFile("Effects/Car.cma",
                      "Effect = 'TRUCKPAINTMASK'\nParameters = { Gloss = 0, Tint = {0, 0, 0, 1} }\n");
    m_oData.WriteFile("Effects/Red.cma",
                      "Effect = 'TRUCKPAINTMASK'\nParameters = { Gloss = 1, Tint = {1, 0, 0, 1} }\n");
    // Gloss and tint both differ from Red.cma, so a blend between the paints shows in either
    // parameter.
    m_oData.WriteFile("Effects/Blue.cma",
                      "Effect = 'TRUCKPAINTMASK'\nParameters = { Gloss = 0.5, Tint = {0, 0, 1, 1} }\n");
    // The body's animation lasts one second; the spoiler's two seconds at speed 2 also take one.
    m_oData.WriteFile("Anims/Body.anm", "Length = 1\nKeys = { { Time = 0 }, { Time = 1 } }\n");
    // The first key equals the spoiler's own position in the level, so the animation starts
    // without a jump; the last key lifts it by 0.5.
    m_oData.WriteFile("Anims/Spoiler.anm", "Length = 2\nKeys = { { Time = 0, Position = {0, 2.5, 1} }, "
                                           "{ Time = 2, Position = {0, 2.5, 1.5} } }\n");
}

void ModelCarFixture::SetUp()
{
    GameStartFixture::SetUp();
    // The level files name components by class, so the classes are registered before a test loads
    // one.
    m_pEngine->RegisterComponents(&GameServices::ObjectFactory::GetInstance());
}

void ModelCarFixture::TearDown()
{
    m_pEngine->UnloadLevel();
    GameStartFixture::TearDown();
}

std::string ModelCarFixture::Wheel(const char* szName, int iUID, const char* szSide, const char* szAxle,
                                   const char* szAt)
{
    // The model's name comes from the wheel's, so each wheel has its own: "Wheel_FL" uses
    // "Wheel_FL_Model". The entry ends in a comma to be followed by further children.
    return std::string("      { Name = '") + szName + "', UID = " + std::to_string(iUID) +
           ", Position = " + szAt +
           ", Components = {\n        { Class = 'RcGenericPhysicWheel', Properties = { Side = '" + szSide +
           "', Axle = '" + szAxle +
           "', Radius = 0.5 } },\n        { Class = 'Mesh', Properties = { Model = '" + szName +
           "_Model', Nodes = {'Tyre 0 0 0 1'} } } } },\n";
}

void ModelCarFixture::WriteLevel(const char* szName, const std::string& sNewRoot,
                                 const std::string& sNewChildren, const std::string& sOldRoot,
                                 const std::string& sOldChildren, const std::string& sOtherActors)
{
    // UIDs 1, 100 to 109 and 200 to 209 are taken here, so sOtherActors and the extra children
    // must use others.
    m_oData.WriteFile(std::string("LEVELS/CARS/") + szName + ".CLM",
                      "Actors = {\n  { Name = 'InGame', UID = 1 },\n" +
                          Car("NEW_CAR", 100, sNewRoot, sNewChildren) +
                          Car("OLD_CAR", 200, sOldRoot, sOldChildren) + sOtherActors + "}\n");
}

void ModelCarFixture::Load(const char* szName)
{
    // A failed assertion returns from Load only; the calling test goes on unless it checks for
    // fatal failures itself.
    ASSERT_EQ(m_pEngine->LoadLevel(Core::VirtualPath(std::string("DATA:/LEVELS/CARS/") + szName + ".CLM")),
              0);
    m_pOwner = FindCar("NEW_CAR");
    m_pOld = FindCar("OLD_CAR");
    ASSERT_NE(m_pOwner, nullptr);
    ASSERT_NE(m_pOld, nullptr);
}
