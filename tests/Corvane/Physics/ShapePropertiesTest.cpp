/*
 * Checks the shapes a rigid body reads from a level and writes back to one. Level text goes into a
 * data file and is loaded, and the body's shape list is then examined directly or turned into text
 * again, so that two states can be compared as strings. Broken values are set through Lua and must
 * leave the list as it was. The last test puts loaded shapes into the physics world, where the
 * manager has to exist before the level is started and the level has to stop before the manager
 * goes.
 */
#include "Corvane/Physics/ShapeProperties.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/SerializationContext.h"
#include "Corvane/Core/SerializationElement.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/LevelLoader.h"
#include "Corvane/GameServices/LevelWriter.h"
#include "Corvane/GameServices/LuaBinding.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/HeightFieldDesc.h"
#include "Corvane/Physics/PhysicalMaterial.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"
#include "Corvane/Physics/TriangleMeshDesc.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/EngineFixture.h"

#include "tests/Support/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>

using namespace Corvane;
using Corvane::Math::Test::IsNear;

namespace
{

// One body with each kind of shape a level can hold. Some values are left unscaled on purpose: the
// box's rotation and the first plane's normal both have length 2. The second plane gives nothing
// but its type, to show the defaults, and the mesh names materials for its triangles but none for
// itself. The order of the shapes matters, as the tests pick them by index.
const char* const s_szTrackLevel = R"LUA(
Actors = {
  { Name = "Track", UID = 5, Position = {0, 0, 10},
    Components = { { Class = "RigidBody", Properties = {
      ["Material"] = "$GROUND",
      ["Shapes"] = {
        { Type = "Box", Size = {2, 4, 6}, Position = {1, 2, 3}, Rotation = {0, 0, 2, 0}, Material = "$WALL" },
        { Type = "Plane", Normal = {0, 0, 2}, Distance = -3, Material = "$WATER" },
        { Type = "HeightField", Columns = 3, Rows = 2, Spacing = {10, 5}, Material = "$SAND",
          Heights = { 0, 0.5, 1,
                      0, 0.2, 0.4 } },
        { Type = "TriangleMesh",
          Vertices = { 0, 0, 0,  10, 0, 0,  0, 10, 0,  10, 10, 0 },
          Triangles = { 0, 1, 2,  2, 1, 3 },
          Materials = { "$GROUND", "$SAND" }, TriangleMaterials = { 1, 0 } },
        { Type = "Plane" },
        { Type = "Capsule", Radius = 0.4, Length = 6, Position = {0, 0, 3}, Rotation = {0.70710678, 0, 0, 0.70710678} },
      } } } } },
}
)LUA";

// Gives each test a level to load into and two helpers: one from level text to a body, one from a
// body back to text.
class ShapePropertiesTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The level text names its component by class, so the factory has to know RigidBody before
        // anything is loaded.
        GameServices::ObjectFactory::GetInstance().RegisterComponent<GameServices::RigidBody>();
    }

    // Writes the text to the file that the level's own path names, loads it, and returns the rigid
    // body of the first root actor. The result is null if the level has no actors, and a failed
    // load is recorded without ending the test, so callers that use the pointer assert it first.
    GameServices::RigidBody* Load(GameServices::Level& oLevel, const std::string& sText)
    {
        m_oData.WriteFile("Levels/Track.clm", sText);
        EXPECT_EQ(GameServices::LevelLoader::Load(oLevel.GetPath(), oLevel), 0);
        return oLevel.GetRootActors().empty()
                   ? nullptr
                   : oLevel.GetRootActors().front()->GetComponent<GameServices::RigidBody>();
    }

    // The body's shapes as a level file holds them.
    static std::string Written(GameServices::RigidBody& oBody)
    {
        std::string sText;
        Core::SerializationElement oElement = Core::SerializationElement::ForWriting(sText);
        // Goes through the type's member map and serialises the one member called "Shapes", so
        // other properties of the body cannot affect a comparison. If no member has that name the
        // text stays empty.
        const Core::MemberMap* pMap = GameServices::RigidBody::GetStaticTypeInfo()->GetMemberMap();
        for (std::size_t i = 0; i < pMap->GetCount(); ++i)
        {
            if (pMap->GetMember(i)->GetName() == Core::StringId("Shapes"))
            {
                pMap->GetMember(i)->Serialize(Core::SerializationContext::GetEngineContext(), &oBody,
                                              oElement);
            }
        }
        return sText;
    }

    // Load writes to "Levels/Track.clm", which is this path in another case; the two have to be
    // changed together.
    GameServices::Level m_oLevel{"DATA:/LEVELS/TRACK.CLM"};
};

// Gives a missing material a readable name, so a string comparison fails with a message instead of
// reading through null.
const char* NameOf(const Physics::PhysicalMaterial* pMaterial)
{
    return pMaterial ? pMaterial->GetName().c_str() : "(none)";
}

} // namespace

TEST_F(ShapePropertiesTest, ALevelFileGivesEveryKindOfShapeItsSizePlaceAndMaterial)
{
    GameServices::RigidBody* pBody = Load(m_oLevel, s_szTrackLevel);
    ASSERT_NE(pBody, nullptr);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
    EXPECT_EQ(pBody->GetMaterialName(), "$GROUND");
    // The checks below index up to 5, so a shorter list has to end the test here.
    ASSERT_EQ(pBody->m_vShapes.size(), 6u);

    const Physics::ShapeDesc& oBox = pBody->m_vShapes[0];
    EXPECT_EQ(oBox.m_eType, Physics::ShapeDesc::E_SHAPE_BOX);
    EXPECT_TRUE(IsNear(oBox.m_vDimensions, {2, 4, 6}));
    EXPECT_TRUE(IsNear(oBox.m_oLocalPose.GetTranslation(), {1, 2, 3}));
    // The rotation {0, 0, 2, 0} is x, y, z, w with length 2. Scaled to unit length it is (0, 0, 1,
    // 0), which turns X onto -X; used unscaled, it would stretch the vector as well.
    EXPECT_TRUE(IsNear(oBox.m_oLocalPose.TransformVector(Math::V_VECTOR3_X), {-1, 0, 0}))
        << "a half turn about Z";
    EXPECT_STREQ(NameOf(oBox.m_pMaterial), "$WALL");

    const Physics::ShapeDesc& oPlane = pBody->m_vShapes[1];
    EXPECT_EQ(oPlane.m_eType, Physics::ShapeDesc::E_SHAPE_PLANE);
    EXPECT_TRUE(IsNear(oPlane.m_vNormal, {0, 0, 1})) << "normalised";
    // Only the normal is scaled to unit length. The distance stays as written, -3, and is not
    // halved along with it.
    EXPECT_FLOAT_EQ(oPlane.m_fPlaneDistance, -3.0f);
    EXPECT_STREQ(NameOf(oPlane.m_pMaterial), "$WATER");

    const Physics::ShapeDesc& oField = pBody->m_vShapes[2];
    // The type is asserted before the height field pointer is followed, since another kind of
    // shape need not have one.
    ASSERT_EQ(oField.m_eType, Physics::ShapeDesc::E_SHAPE_HEIGHT_FIELD);
    EXPECT_EQ(oField.m_pHeightField->m_iColumns, 3);
    EXPECT_EQ(oField.m_pHeightField->m_iRows, 2);
    EXPECT_FLOAT_EQ(oField.m_pHeightField->m_fSpacingX, 10.0f);
    EXPECT_FLOAT_EQ(oField.m_pHeightField->m_fSpacingY, 5.0f);
    // Three columns by two rows make six heights, kept in the order of the file.
    EXPECT_EQ(oField.m_pHeightField->m_vHeights, (std::vector<float>{0, 0.5f, 1, 0, 0.2f, 0.4f}));

    const Physics::ShapeDesc& oMesh = pBody->m_vShapes[3];
    ASSERT_EQ(oMesh.m_eType, Physics::ShapeDesc::E_SHAPE_TRIANGLE_MESH);
    EXPECT_EQ(oMesh.m_pTriangleMesh->GetVertexCount(), 4u);
    EXPECT_EQ(oMesh.m_pTriangleMesh->m_vIndices, (std::vector<std::int32_t>{0, 1, 2, 2, 1, 3}));
    // TriangleMaterials counts from 0 into Materials, as Triangles does into the vertices. The
    // file gives {1, 0} over {"$GROUND", "$SAND"}, so the first triangle gets "$SAND" and the
    // second "$GROUND".
    EXPECT_STREQ(NameOf(oMesh.m_pTriangleMesh->GetTriangleMaterial(0)), "$SAND");
    EXPECT_STREQ(NameOf(oMesh.m_pTriangleMesh->GetTriangleMaterial(1)), "$GROUND");
    EXPECT_EQ(oMesh.m_pMaterial, nullptr) << "the body's material stands in";

    const Physics::ShapeDesc& oDefaultPlane = pBody->m_vShapes[4];
    // A plane with no values faces up and passes through its frame's origin.
    EXPECT_TRUE(IsNear(oDefaultPlane.m_vNormal, {0, 0, 1}));
    EXPECT_FLOAT_EQ(oDefaultPlane.m_fPlaneDistance, 0.0f);

    // Standing up: its Y axis turned onto Z, so that its box is 6 m high and 0.8 m across.
    const Physics::ShapeDesc& oCapsule = pBody->m_vShapes[5];
    ASSERT_EQ(oCapsule.m_eType, Physics::ShapeDesc::E_SHAPE_CAPSULE);
    EXPECT_FLOAT_EQ(oCapsule.m_fRadius, 0.4f);
    EXPECT_FLOAT_EQ(oCapsule.m_fLength, 6.0f);
    Math::Vector3 vMin;
    Math::Vector3 vMax;
    // The length includes the round ends: 6 m centred at z = 3 runs from 0 to 6, with a shaft of 6
    // - 2 * 0.4 = 5.2 m between the caps.
    ASSERT_TRUE(oCapsule.GetBoundingBox(oCapsule.m_oLocalPose, vMin, vMax));
    EXPECT_TRUE(IsNear(vMin, {-0.4f, -0.4f, 0.0f}));
    EXPECT_TRUE(IsNear(vMax, {0.4f, 0.4f, 6.0f}));
}

// Saves the loaded level under a second path and loads that into a second level, so the comparison
// covers the writer and the reader together.
TEST_F(ShapePropertiesTest, WrittenShapesReadBackTheSame)
{
    GameServices::RigidBody* pBody = Load(m_oLevel, s_szTrackLevel);
    ASSERT_NE(pBody, nullptr);
    ASSERT_EQ(GameServices::LevelWriter::Save(m_oLevel, "DATA:/LEVELS/WRITTEN.CLM"), 0);
    GameServices::Level oWritten("DATA:/LEVELS/WRITTEN.CLM");
    ASSERT_EQ(GameServices::LevelLoader::Load(oWritten.GetPath(), oWritten), 0);
    GameServices::RigidBody* pReread =
        oWritten.GetRootActors().front()->GetComponent<GameServices::RigidBody>();
    ASSERT_NE(pReread, nullptr);
    // Both sides go through the same serialiser, so equal text means equal values for everything
    // it writes.
    EXPECT_EQ(Written(*pReread), Written(*pBody));
    // Both planes, the height field and the mesh have no position in the level text, so a writer
    // that put defaults out would show this string.
    EXPECT_EQ(Written(*pBody).find("Position = {0, 0, 0}"), std::string::npos) << "defaults are left out";
}

// Levels have no sphere of their own: a body given one in code is saved as the capsule without a shaft,
// which reads back as the same solid.
TEST_F(ShapePropertiesTest, ASphereIsSavedAsTheCapsuleOfTheSameSolid)
{
    // The box is only there to get a body through the loader; the sphere takes its place below.
    GameServices::RigidBody* pBody = Load(m_oLevel, R"(Actors = { { Name = "Ball", Components = {
        { Class = "RigidBody", Properties = { ["Shapes"] = { { Type = "Box", Size = {1, 1, 1} } } } } } } })");
    ASSERT_NE(pBody, nullptr);
    Physics::ShapeDesc oSphere;
    oSphere.m_eType = Physics::ShapeDesc::E_SHAPE_SPHERE;
    oSphere.m_fRadius = 0.25f;
    oSphere.m_oLocalPose.SetTranslation({0.0f, 0.0f, 1.0f});
    pBody->m_vShapes = {oSphere};
    ASSERT_EQ(GameServices::LevelWriter::Save(m_oLevel, "DATA:/LEVELS/WRITTEN.CLM"), 0);

    GameServices::Level oWritten("DATA:/LEVELS/WRITTEN.CLM");
    ASSERT_EQ(GameServices::LevelLoader::Load(oWritten.GetPath(), oWritten), 0);
    const GameServices::RigidBody* pReread =
        oWritten.GetRootActors().front()->GetComponent<GameServices::RigidBody>();
    ASSERT_NE(pReread, nullptr);
    ASSERT_EQ(pReread->m_vShapes.size(), 1u);
    const Physics::ShapeDesc& oCapsule = pReread->m_vShapes.front();
    EXPECT_EQ(oCapsule.m_eType, Physics::ShapeDesc::E_SHAPE_CAPSULE);
    // The radius carries over, and the length becomes twice the radius, 0.5, which leaves no shaft
    // between the caps.
    EXPECT_FLOAT_EQ(oCapsule.m_fRadius, 0.25f);
    Math::Vector3 vMin;
    Math::Vector3 vMax;
    // The centre at z = 1 has to survive as well: 1 - 0.25 = 0.75 and 1 + 0.25 = 1.25.
    ASSERT_TRUE(oCapsule.GetBoundingBox(oCapsule.m_oLocalPose, vMin, vMax));
    EXPECT_TRUE(IsNear(vMin, {-0.25f, -0.25f, 0.75f}));
    EXPECT_TRUE(IsNear(vMax, {0.25f, 0.25f, 1.25f}));
}

// Each value breaks one rule; the body keeps the one box it had, and the reader says why.
TEST_F(ShapePropertiesTest, ABadRecordIsReportedAndTheBodyKeepsItsShapes)
{
    // Lua text for the whole property, with the rest of each record kept valid so that one rule
    // alone is broken. One column with two rows still has its two heights, so it is the column
    // count that fails; 1/0 is infinity in Lua; index 3 is one past three vertices; eight numbers
    // do not make whole vertices; and a capsule of radius 1 needs a length of at least 2. The last
    // but one puts a good box before a bad entry, so the good one must not be taken either.
    const char* const aszBad[] = {
        "{ { Type = 'Sphere', Radius = 1 } }",
        "{ { Type = 'Box', Size = {1, 1, 1}, Colour = 'red' } }",
        "{ { Size = {1, 1, 1} } }",
        "{ { Type = 'Box', Size = {1, 0, 1} } }",
        "{ { Type = 'Box', Size = {1, 1} } }",
        "{ { Type = 'Box', Size = {1, 1, 1}, Rotation = {0, 0, 0, 0} } }",
        "{ { Type = 'Box', Size = {1, 1, 1}, Position = {0, 0, 1/0} } }",
        "{ { Type = 'Box', Size = {1, 1, 1}, Material = 5 } }",
        "{ { Type = 'Plane', Normal = {0, 0, 0} } }",
        "{ { Type = 'HeightField', Columns = 1, Rows = 2, Spacing = {1, 1}, Heights = {0, 0} } }",
        "{ { Type = 'HeightField', Columns = 2, Rows = 2, Spacing = {1, 1}, Heights = {0, 0, 0} } }",
        "{ { Type = 'HeightField', Columns = 2, Rows = 2, Spacing = {1, -1}, Heights = {0, 0, 0, 0} } }",
        "{ { Type = 'HeightField', Columns = 2.5, Rows = 2, Spacing = {1, 1}, Heights = {0, 0, 0, 0} } }",
        "{ { Type = 'TriangleMesh', Vertices = {0, 0, 0, 1, 0, 0, 0, 1}, Triangles = {0, 1, 2} } }",
        "{ { Type = 'TriangleMesh', Vertices = {0, 0, 0, 1, 0, 0, 0, 1, 0}, Triangles = {0, 1, 3} } }",
        "{ { Type = 'TriangleMesh', Vertices = {0, 0, 0, 1, 0, 0, 0, 1, 0}, Triangles = {0, 1} } }",
        "{ { Type = 'TriangleMesh', Vertices = {0, 0, 0, 1, 0, 0, 0, 1, 0}, Triangles = {0, 1.5, 2} } }",
        "{ { Type = 'TriangleMesh', Vertices = {0, 0, 0, 1, 0, 0, 0, 1, 0}, Triangles = {} } }",
        "{ { Type = 'TriangleMesh', Vertices = {0, 0, 0, 1, 0, 0, 0, 1, 0}, Triangles = {0, 1, 2},"
        " TriangleMaterials = {0} } }",
        "{ { Type = 'TriangleMesh', Vertices = {0, 0, 0, 1, 0, 0, 0, 1, 0}, Triangles = {0, 1, 2},"
        " Materials = {'$GROUND'}, TriangleMaterials = {1} } }",
        "{ { Type = 'Capsule', Radius = 0, Length = 1 } }",
        "{ { Type = 'Capsule', Radius = 1, Length = 1.5 } }",
        "{ { Type = 'Capsule', Radius = 1 } }",
        "{ { Type = 'Box', Size = {1, 1, 1} }, 'box' }",
        "'box'",
    };
    GameServices::RigidBody* pBody = Load(m_oLevel, R"(Actors = { { Name = "Crate", Components = {
        { Class = "RigidBody", Properties = { ["Shapes"] = { { Type = "Box", Size = {1, 2, 3} } } } } } } })");
    ASSERT_NE(pBody, nullptr);
    lua_State* pLua = Core::LuaScript::GetInstance()->GetState();
    // Pushing leaves the component on the Lua stack, and lua_setglobal pops it into the name the
    // scripts below use.
    GameServices::LuaBinding::PushComponent(pLua, pBody);
    lua_setglobal(pLua, "body");
    // Taken once, before the loop: every value is compared with the first state, so a change let
    // through by one of them shows up in the cases after it too.
    const std::string sBefore = Written(*pBody);
    for (const char* szBad : aszBad)
    {
        // Without this, a report left by an earlier value would satisfy the check for this one.
        Core::DataCheck::ClearReports();
        const std::string sScript = std::string("body:SetValue('Shapes', ") + szBad + ")";
        // A refused value has to fail the script itself, as well as leave a report.
        EXPECT_NE(Core::LuaScript::GetInstance()->DoString(sScript.c_str()), 0) << szBad;
        EXPECT_FALSE(Core::DataCheck::GetReports().empty()) << szBad;
        EXPECT_EQ(Written(*pBody), sBefore) << szBad;
    }
}

// The whole road from a level file: a mesh road with a wall along it, started with the level, and a crate
// dropped on the road that comes to rest there; a ray reports the wall's material where the wall stands.
TEST_F(ShapePropertiesTest, ALevelsGeometryCarriesWhatFallsOnIt)
{
    Physics::PhysicsManager oPhysics;
    // The physics world has to exist before StartActors, which puts the bodies into it.
    ASSERT_EQ(oPhysics.Create(Physics::PhysicsManagerDesc()), 0);
    Load(m_oLevel, R"LUA(
Actors = {
  { Name = "Track", Position = {0, 0, 10},
    Components = { { Class = "RigidBody", Properties = {
      ["Material"] = "$GROUND",
      ["Shapes"] = {
        { Type = "TriangleMesh", Vertices = { -20, -20, 0,  20, -20, 0,  -20, 20, 0,  20, 20, 0 },
          Triangles = { 0, 1, 2,  2, 1, 3 } },
        { Type = "Box", Size = {1, 40, 2}, Position = {19.5, 0, 1}, Material = "$WALL" },
      } } } } },
  { Name = "Crate", Position = {1, 2, 14},
    Components = { { Class = "RigidBody", Properties = {
      ["Mass"] = 50, ["Collision group"] = 2, ["Shapes"] = { { Type = "Box", Size = {1, 1, 1} } } } } } },
}
)LUA");
    // Objects are initialised before any actor starts, and both calls have to succeed before
    // stepping means anything.
    ASSERT_EQ(m_oLevel.PostObjectInit(QelGameContext::GetInstance()), 0);
    ASSERT_EQ(m_oLevel.StartActors(), 0);
    // The crate's underside starts at 14 - 0.5 = 13.5, so it falls 3.5 m to the road at 10 and
    // then needs time to settle.
    for (int i = 0; i < 180; ++i)
    {
        oPhysics.Step(oPhysics.GetFixedStep());
    }
    const GameServices::Actor& oCrate = *m_oLevel.GetRootActors()[1];
    // At rest the centre is half the crate's height above the road: 10 + 0.5. The check on speed
    // below rules out a crate that is only passing this height.
    EXPECT_NEAR(oCrate.GetWorldPos().z, 10.5f, 0.05f);
    EXPECT_LT(oCrate.GetComponent<GameServices::RigidBody>()->GetPhysicActor(0)->GetLinearVelocity().Length(),
              0.05f);

    Physics::Ray oRay;
    // The direction is left at the ray's default, and the hits expected below need it to point
    // down. The origin is over the middle of the wall, which covers x from 19 to 20.
    oRay.m_vOrigin = {19.5f, 0.0f, 20.0f};
    oRay.m_fLength = 20.0f;
    Physics::RaycastHit oHit;
    ASSERT_TRUE(oPhysics.RaycastClosest(oRay, 0xFFFFFFFFu, oHit));
    // The wall's top is the track's 10, plus the box's centre at 1, plus half its height of 2.
    EXPECT_NEAR(oHit.m_vPoint.z, 12.0f, 1e-4f);
    EXPECT_STREQ(NameOf(oHit.m_pActor->GetMaterial()), "$WALL");
    // Now over the bare road. The crate covers x from 0.5 to 1.5, so the ray at x = 0 passes
    // beside it.
    oRay.m_vOrigin.x = 0.0f;
    ASSERT_TRUE(oPhysics.RaycastClosest(oRay, 0xFFFFFFFFu, oHit));
    // The mesh names no material, so it answers with the body's "$GROUND", while the box of the
    // same body answered with its own.
    EXPECT_STREQ(NameOf(oHit.m_pActor->GetMaterial()), "$GROUND");
    EXPECT_GE(oHit.m_iTriangleIndex, 0);
    // The level belongs to the fixture and outlives the local physics manager, so its actors are
    // stopped while the manager is still there.
    m_oLevel.StopActors();
}
