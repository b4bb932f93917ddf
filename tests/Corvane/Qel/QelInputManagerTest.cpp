#include "Corvane/Qel/QelInputManager.h"

#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Input/InputManager.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <vector>

using namespace Corvane;

namespace
{

// Answers each call with the next of its answers (0 once they are used up) and counts its calls.
class AnsweringCallback : public Core::CallbackBase
{
public:
    explicit AnsweringCallback(std::vector<int> vAnswers) : m_vAnswers(std::move(vAnswers)) {}
    int Call() override
    {
        const int iAnswer = m_iCalls < static_cast<int>(m_vAnswers.size()) ? m_vAnswers[m_iCalls] : 0;
        ++m_iCalls;
        return iAnswer;
    }
    std::vector<int> m_vAnswers;
    int m_iCalls = 0;
};

class QelInputManagerTest : public Core::Testing::EngineFixture
{
protected:
    // One frame in which the pads press Start.
    void PressStart(std::initializer_list<int> lPads)
    {
        m_rInput.BeginFrame();
        for (const int iPad : lPads)
        {
            m_rInput.PressEvent(QelInputManager::s_iStartEvent, iPad);
        }
        m_rManager.UpdateStartButtons();
        for (const int iPad : lPads)
        {
            m_rInput.ReleaseEvent(QelInputManager::s_iStartEvent, iPad);
        }
    }

    Input::InputManager& m_rInput = Input::InputManager::GetInstance();
    QelInputManager& m_rManager = QelInputManager::GetInstance();
};

} // namespace

// Callback 0 takes a Start from any pad while it is registered and stays until it answers 0; callback 1 then
// takes a Start from a pad other than pad 0; a held Start counts once.
TEST_F(QelInputManagerTest, StartPressesGoToCallbackZeroThenToCallbackOneFromTheOtherPads)
{
    Core::StrongPtr<AnsweringCallback> pTitle(new AnsweringCallback({CV_E_FAILED, 0}));
    Core::StrongPtr<AnsweringCallback> pJoin(new AnsweringCallback({}));
    m_rManager.SetStartButtonCallback(pTitle, 0);
    m_rManager.SetStartButtonCallback(pJoin, 1);
    m_rManager.SetStartButtonCallback(pJoin, 2); // no such callback
    EXPECT_TRUE(m_rManager.IsCallbackRegistered(0));
    EXPECT_FALSE(m_rManager.IsCallbackRegistered(2));

    PressStart({1});
    EXPECT_EQ(pTitle->m_iCalls, 1);
    EXPECT_TRUE(m_rManager.IsCallbackRegistered(0)) << "not handled: it stays for the next press";
    m_rInput.BeginFrame();
    m_rInput.PressEvent(QelInputManager::s_iStartEvent, 0);
    m_rManager.UpdateStartButtons();
    m_rInput.BeginFrame();
    m_rManager.UpdateStartButtons(); // held: no new press
    m_rInput.ReleaseEvent(QelInputManager::s_iStartEvent, 0);
    EXPECT_EQ(pTitle->m_iCalls, 2);
    EXPECT_FALSE(m_rManager.IsCallbackRegistered(0)) << "handled";

    PressStart({0});
    EXPECT_EQ(pJoin->m_iCalls, 0) << "pad 0 never joins";
    PressStart({0, 3});
    EXPECT_EQ(pJoin->m_iCalls, 1);
    EXPECT_FALSE(m_rManager.IsCallbackRegistered(1));
    m_rManager.SetStartButtonCallback(pJoin, 1);
    m_rManager.UnregisterCallback(1);
    PressStart({2});
    EXPECT_EQ(pJoin->m_iCalls, 1);
}

// A callback may put another in its own place while it runs; that one stays registered.
TEST_F(QelInputManagerTest, ACallbackReplacedWhileItRunsLeavesItsReplacementRegistered)
{
    class Replacing : public Core::CallbackBase
    {
    public:
        int Call() override
        {
            QelInputManager::GetInstance().SetStartButtonCallback(m_pNext, 0);
            return 0;
        }
        Core::StrongPtr<Core::CallbackBase> m_pNext{new AnsweringCallback({})};
    };
    Core::StrongPtr<Replacing> pFirst(new Replacing());
    const Core::StrongPtr<Core::CallbackBase> pNext = pFirst->m_pNext;
    m_rManager.SetStartButtonCallback(pFirst, 0);
    pFirst = nullptr;
    PressStart({0});
    EXPECT_TRUE(m_rManager.IsCallbackRegistered(0));
    m_rManager.ClearStartButtonCallbacks();
    EXPECT_FALSE(m_rManager.IsCallbackRegistered(0));
}

// A button script runs its Lua text on each press of its button on its pad alone; "B" is the only button
// name; a script may clear the scripts while it runs, and clearing removes them all.
TEST_F(QelInputManagerTest, AButtonScriptRunsItsTextOnAPressOfItsButtonOnItsPad)
{
    Core::LuaScript* pLua = Core::LuaScript::CreateInstance();
    ASSERT_NE(pLua, nullptr);
    ASSERT_EQ(pLua->DoString("Presses = 0"), 0);
    EXPECT_FALSE(m_rManager.RegisterButtonScript("A", "Presses = Presses + 100", 0));
    EXPECT_FALSE(m_rManager.RegisterButtonScript("B", "Presses = Presses + 100", 4));
    ASSERT_TRUE(m_rManager.RegisterButtonScript("B", "Presses = Presses + 1", 1));
    EXPECT_EQ(m_rManager.GetButtonScriptCount(), 1u);
    auto Press = [this](int iEvent, int iPad)
    {
        m_rInput.BeginFrame();
        m_rInput.PressEvent(iEvent, iPad);
        m_rManager.UpdateButtonScripts();
        m_rInput.ReleaseEvent(iEvent, iPad);
    };
    Press(QelInputManager::s_iButtonBEvent, 1);
    Press(QelInputManager::s_iButtonBEvent, 0);
    Press(QelInputManager::s_iStartEvent, 1);
    Press(QelInputManager::s_iButtonBEvent, 1);
    ASSERT_EQ(pLua->DoString("assert(Presses == 2, Presses)"), 0) << pLua->GetLastError();

    ASSERT_TRUE(m_rManager.RegisterButtonScript("B", "Presses = Presses + 10 ClearButtons()", 1));
    lua_register(pLua->GetState(), "ClearButtons",
                 [](lua_State*)
                 {
                     QelInputManager::GetInstance().ClearButtonCallbacks();
                     return 0;
                 });
    Press(QelInputManager::s_iButtonBEvent, 1);
    EXPECT_EQ(m_rManager.GetButtonScriptCount(), 0u);
    ASSERT_EQ(pLua->DoString("assert(Presses == 13, Presses)"), 0) << pLua->GetLastError();
}

// A capture keeps the first key pressed after it starts, and only that one; a new capture forgets it.
TEST_F(QelInputManagerTest, ACaptureKeepsTheFirstKeyPressedAfterItStarts)
{
    m_rManager.PressKey(0x10);
    EXPECT_EQ(m_rManager.GetCapturedKey(), 0);
    EXPECT_FALSE(m_rManager.IsCapturing());

    m_rManager.StartCapture();
    EXPECT_TRUE(m_rManager.IsCapturing());
    EXPECT_EQ(m_rManager.GetCapturedKey(), 0);
    m_rManager.PressKey(0x1E);
    m_rManager.PressKey(0x1F);
    EXPECT_EQ(m_rManager.GetCapturedKey(), 0x1E);
    EXPECT_FALSE(m_rManager.IsCapturing());

    m_rManager.StartCapture();
    EXPECT_EQ(m_rManager.GetCapturedKey(), 0);
    m_rManager.ResetCapture();
    m_rManager.PressKey(0x20);
    EXPECT_EQ(m_rManager.GetCapturedKey(), 0);
}
