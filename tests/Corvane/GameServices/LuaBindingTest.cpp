/*
 * Checks that Lua scripts can reach a native component's properties by name, and that a bad call
 * comes back as a Lua error. Each test starts with a script state, two registered class tables and
 * one component published to scripts as the global truck. Scripts check their own results with
 * Lua's assert, and the C++ side then reads the component's fields directly to confirm what the
 * script did.
 */
#include "Corvane/GameServices/LuaBinding.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/GameServices/Actor.h"
#include "tests/Support/TestComponents.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>

using namespace Corvane;

namespace
{

class LuaBindingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pScript = Core::LuaScript::CreateInstance();
        m_pLua = m_pScript->GetState();
        const int iTop = lua_gettop(m_pLua);
        GameServices::RegisterLuaMetatable<TestPropertyBase>(m_pLua);
        GameServices::RegisterLuaMetatable<TestPropertyDerived>(m_pLua);
        // Registration has to leave the Lua stack as it found it.
        EXPECT_EQ(lua_gettop(m_pLua), iTop);
        m_pComponent = std::make_unique<TestPropertyDerived>(m_oActor);
        m_pComponent->RegisterMyStaticMember();
        GameServices::LuaBinding::PushComponent(m_pLua, m_pComponent.get());
        // Pops the value that PushComponent left on top, so the stack is level again before the
        // test body runs.
        lua_setglobal(m_pLua, "truck");
    }
    // Runs before the fixture's members are destroyed, so a component still held here outlives the
    // Lua state that refers to it.
    void TearDown() override { Core::LuaScript::DestroyInstance(); }

    // DoString returns 0 on success, so an assert that fails inside the script makes this false
    // and GetLastError holds the text.
    bool Run(const char* szScript) { return m_pScript->DoString(szScript) == 0; }

    Core::LuaScript* m_pScript = nullptr;
    lua_State* m_pLua = nullptr;
    // Declared before the component, which is built on it, so it is destroyed after the component.
    GameServices::Actor m_oActor{"Truck01", 1, nullptr};
    std::unique_ptr<TestPropertyDerived> m_pComponent;
};

} // namespace

TEST_F(LuaBindingTest, ClassTablesAreSeparateAndIndexThemselves)
{
    ASSERT_TRUE(Run("assert(TestPropertyDerived_mt.__index == TestPropertyDerived_mt)\n"
                    "assert(TestPropertyBase_mt ~= TestPropertyDerived_mt)\n"
                    "assert(getmetatable(TestPropertyDerived_mt) == nil)\n"
                    "assert(truck:GetActorName() == 'Truck01')"))
        << m_pScript->GetLastError();
    // Both tables hold the engine's one getter and one setter.
    for (const char* szTable : {"TestPropertyBase_mt", "TestPropertyDerived_mt"})
    {
        lua_getglobal(m_pLua, szTable);
        lua_getfield(m_pLua, -1, "GetValue");
        // The getter now lies on top of the class table, which has moved down to -2.
        lua_getfield(m_pLua, -2, "SetValue");
        EXPECT_EQ(lua_tocfunction(m_pLua, -2), &GameServices::LuaBinding::MemberGetter) << szTable;
        EXPECT_EQ(lua_tocfunction(m_pLua, -1), &GameServices::LuaBinding::MemberSetter) << szTable;
        lua_pop(m_pLua, 3);
    }
}

TEST_F(LuaBindingTest, ScriptsReadAndWritePropertiesByName)
{
    ASSERT_TRUE(Run("assert(truck:GetValue('Speed') == 1.5)\n"
                    "local v = truck:GetValue('Offset'); assert(v[1] == 1 and v[2] == 2 and v[3] == 3)\n"
                    "truck:SetValue('Speed', 4.25)\n"
                    "truck:SetValue('Label text', 'blue')\n"
                    "truck:SetValue('Offset', {7, 8, 9})\n"
                    "assert(truck:GetValue('Label text') == 'blue')"))
        << m_pScript->GetLastError();
    EXPECT_EQ(m_pComponent->m_fSpeed, 4.25f);
    EXPECT_EQ(m_pComponent->m_sLabel, "blue");
    EXPECT_EQ(m_pComponent->m_vOffset, Math::Vector3(7, 8, 9));
    // One entry per write, in script order; the reads add none.
    EXPECT_EQ(m_pComponent->m_oModified, (std::vector<std::string>{"Speed", "Label text", "Offset"}));
}

TEST_F(LuaBindingTest, MistakesAreLuaErrorsAndChangeNothing)
{
    // In order: a string for a number, a fraction for an integer, an unknown name written and
    // read, a missing value, then a plain table and a blank userdata as self.
    const char* const aScripts[] = {
        "truck:SetValue('Speed', 'fast')",
        "truck:SetValue('Count', 1.5)",
        "truck:SetValue('NoSuch', 1)",
        "truck:GetValue('NoSuch')",
        "truck:SetValue('Speed')",
        "TestPropertyDerived_mt.GetValue({}, 'Speed')",
        "TestPropertyDerived_mt.GetValue(newproxy(), 'Speed')",
    };
    for (const char* szScript : aScripts)
    {
        const int iTop = lua_gettop(m_pLua);
        EXPECT_FALSE(Run(szScript)) << szScript;
        // A failed script must not leave its error message on the stack.
        EXPECT_EQ(lua_gettop(m_pLua), iTop) << szScript;
    }
    EXPECT_EQ(m_pComponent->m_fSpeed, 1.5f);
    EXPECT_EQ(m_pComponent->m_iCount, 3);
    EXPECT_TRUE(m_pComponent->m_oModified.empty());
}

TEST_F(LuaBindingTest, AScriptHoldingADestroyedComponentGetsAnError)
{
    // The global truck still exists in Lua after this, so the binding itself has to notice that
    // its component is gone.
    m_pComponent.reset();
    EXPECT_FALSE(Run("truck:GetValue('Speed')"));
    EXPECT_NE(m_pScript->GetLastError().find("no longer exists"), std::string::npos)
        << m_pScript->GetLastError();
}
