/*
 * Checks that the material manager keeps one material per name, asks a registered function for its
 * flags and reads friction and restitution from small Lua files. The manager and its flag function
 * are shared by the whole process, so the first fixture unregisters the function after each test.
 * The file tests write a file, load it by its engine path and then look at the material and the
 * data check reports.
 */
#include "Corvane/Physics/PhysicalMaterialManager.h"

#include "Corvane/Core/DataCheck.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

using Corvane::Physics::PhysicalMaterial;
using Corvane::Physics::PhysicalMaterialManager;

namespace
{

// Gives $GROUND and all other names different flags, so a test can tell that the name really
// reached the function.
std::uint32_t GroundFlags(const char* szName)
{
    return std::strcmp(szName, "$GROUND") == 0 ? 0x20u : 0x1u;
}

// Each test leaves the manager without a flag function, as the other tests expect it.
class PhysicalMaterialManagerTest : public testing::Test
{
protected:
    void TearDown() override { PhysicalMaterialManager::RegisterGenerateFlagCallback(nullptr); }
};

} // namespace

TEST_F(PhysicalMaterialManagerTest, MaterialsTakeTheirFlagsFromTheRegisteredFunction)
{
    PhysicalMaterialManager& oManager = PhysicalMaterialManager::GetInstance();
    PhysicalMaterial* pGround = oManager.GetMaterial("$GROUND");
    EXPECT_EQ(pGround->GetName(), Corvane::Core::StringId("$GROUND"));
    EXPECT_EQ(pGround->GetFlags(), 0u);
    // Asking again for a name gives the same object, so pointers to a material can be kept and
    // compared.
    EXPECT_EQ(oManager.GetMaterial("$GROUND"), pGround);

    PhysicalMaterialManager::RegisterGenerateFlagCallback(&GroundFlags);
    // pGround was fetched before the function was registered and still shows its flags, so they
    // must not be fixed when a material is first made.
    EXPECT_EQ(pGround->GetFlags(), 0x20u);
    EXPECT_EQ(oManager.GetMaterial("$WALL")->GetFlags(), 0x1u);
    EXPECT_EQ(oManager.GenerateFlags("$GROUND"), 0x20u);

    PhysicalMaterialManager::RegisterGenerateFlagCallback(nullptr);
    EXPECT_EQ(pGround->GetFlags(), 0u);
    EXPECT_EQ(oManager.GenerateFlags("$GROUND"), 0u);
}

namespace
{

class PhysicalMaterialFileTest : public Corvane::Core::Testing::EngineFixture
{
};

// Written in capitals, while the file on disk is PhysicalMaterial/Test.cmc: loading must find it
// regardless of case, and the material's name is the path as given here.
constexpr const char* s_szPath = "DATA:/PHYSICALMATERIAL/TEST.CMC";

} // namespace

// A material file gives the material named by its path how its bodies rub and bounce; loading it again
// after the file changed takes the new values into the same material.
TEST_F(PhysicalMaterialFileTest, AMaterialFileSetsFrictionAndRestitution)
{
    m_oData.WriteFile("PhysicalMaterial/Test.cmc", "Friction = 0.25\nRestitution = 0.5\n");
    PhysicalMaterial* pMaterial = PhysicalMaterialManager::GetInstance().LoadMaterial(s_szPath);
    ASSERT_NE(pMaterial, nullptr);
    EXPECT_EQ(pMaterial->GetName(), Corvane::Core::StringId(s_szPath));
    EXPECT_FLOAT_EQ(pMaterial->GetFriction(), 0.25f);
    EXPECT_FLOAT_EQ(pMaterial->GetRestitution(), 0.5f);

    // Friction 0 and restitution 1 are the ends of what is allowed and must be accepted. The
    // pointer stays the same, so whoever holds the material sees the new values.
    m_oData.WriteFile("PhysicalMaterial/Test.cmc", "Friction = 0\nRestitution = 1\n");
    EXPECT_EQ(PhysicalMaterialManager::GetInstance().LoadMaterial(s_szPath), pMaterial);
    EXPECT_FLOAT_EQ(pMaterial->GetFriction(), 0.0f);
    EXPECT_FLOAT_EQ(pMaterial->GetRestitution(), 1.0f);
    EXPECT_TRUE(Corvane::Core::DataCheck::GetReports().empty());
}

// Each file is refused with a data check naming it; none of them changes the material a good file set.
TEST_F(PhysicalMaterialFileTest, AMissingOrDamagedFileGivesNoMaterialAndSaysWhich)
{
    m_oData.WriteFile("PhysicalMaterial/Test.cmc", "Friction = 0.25\nRestitution = 0.5\n");
    const PhysicalMaterial* pGood = PhysicalMaterialManager::GetInstance().LoadMaterial(s_szPath);
    ASSERT_NE(pGood, nullptr);
    // One thing is wrong in each case. In Lua 0/0 is NaN, which compares false with everything, so
    // a plain test for below 0 or above 1 would let it through.
    const struct
    {
        const char* szCase;
        const char* szFile; // null: no file
    } aCases[] = {
        {"missing", nullptr},
        {"not Lua", "Friction = = 1"},
        {"no friction", "Restitution = 0"},
        {"negative friction", "Friction = -0.1\nRestitution = 0"},
        {"friction as text", "Friction = 'low'\nRestitution = 0"},
        {"restitution above 1", "Friction = 0\nRestitution = 1.5"},
        {"restitution not a number", "Friction = 0\nRestitution = 0/0"},
        {"an unknown field", "Friction = 0\nRestitution = 0\nBounce = 1"},
    };
    for (const auto& oCase : aCases)
    {
        Corvane::Core::DataCheck::ClearReports();
        // The last case's file is removed first, so that the missing case really finds none;
        // removing a file that is not there is no error.
        std::filesystem::remove(m_oData.GetPath() / "PhysicalMaterial" / "Test.cmc");
        if (oCase.szFile)
        {
            m_oData.WriteFile("PhysicalMaterial/Test.cmc", oCase.szFile);
        }
        EXPECT_EQ(PhysicalMaterialManager::GetInstance().LoadMaterial(s_szPath), nullptr) << oCase.szCase;
        const std::vector<Corvane::Core::DataCheckReport> vReports = Corvane::Core::DataCheck::GetReports();
        ASSERT_FALSE(vReports.empty()) << oCase.szCase;
        // rfind with position 0 can match only at the start, so this asks whether the context
        // begins with the kind and path of the material.
        EXPECT_EQ(vReports[0].m_sContext.rfind(std::string("physical material ") + s_szPath, 0), 0u)
            << oCase.szCase << ": " << vReports[0].m_sContext;
        EXPECT_FLOAT_EQ(pGood->GetFriction(), 0.25f) << oCase.szCase;
    }
}
