#include "Corvane/Game/NetworkManager.h"

#include "Corvane/Core/LuaScript.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <lua.hpp>

using Corvane::Core::LuaScript;
using Corvane::Game::NetworkManager;

namespace
{

class NetworkManagerTest : public Corvane::Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_pLua = LuaScript::CreateInstance();
        ASSERT_NE(m_pLua, nullptr);
        m_oManager.RegisterScript(m_pLua->GetState());
    }

    LuaScript* m_pLua = nullptr;
    NetworkManager m_oManager;
};

} // namespace

// The menus enter online play through the table: the call on the table starts the network of the manager
// the table names.
TEST_F(NetworkManagerTest, TheTablesStartNetworkStartsTheNetwork)
{
    ASSERT_FALSE(m_oManager.IsNetworkStarted());
    ASSERT_EQ(m_pLua->DoString("NetworkManager:StartNetwork()"), 0) << m_pLua->GetLastError();
    EXPECT_TRUE(m_oManager.IsNetworkStarted());
}

// A call that names no manager, or another object, or a table that no longer names the manager (it has
// gone), starts nothing.
TEST_F(NetworkManagerTest, AStartNetworkCallThatNamesAnotherObjectStartsNothing)
{
    for (const char* szCall : {"NetworkManager.StartNetwork()", "NetworkManager.StartNetwork({})",
                               "NetworkManager.__object = nil; NetworkManager:StartNetwork()"})
    {
        SCOPED_TRACE(szCall);
        ASSERT_EQ(m_pLua->DoString(szCall), 0) << m_pLua->GetLastError();
        EXPECT_FALSE(m_oManager.IsNetworkStarted());
    }
}
