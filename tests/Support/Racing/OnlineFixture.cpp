/*
 * Prepares an engine whose network traffic stays on this machine and drives session managers frame
 * by frame. SetUp puts the port base and the broadcast address into environment variables, so a
 * test makes its managers after it. Both run methods share one loop, and the box queries read the
 * history of the global message box manager.
 */
#include "tests/Support/Racing/OnlineFixture.h"

#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Game/ProfileWin32.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/FreeUdpPorts.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

void OnlineFixture::SetUp()
{
    EngineFixture::SetUp();
    UseSampleData();
    Corvane::Game::MessageBoxManager::GetInstance().Load(
        Corvane::Core::VirtualPath("Tuning:/MessageBoxes.cfg"));
    auto pProfile = std::make_unique<Corvane::Game::ProfileWin32>();
    pProfile->Create(Corvane::Game::ProfileBase::Desc{});
    pProfile->SetPlayerName(0, u"Tester");
    m_oEngine.SetProfile(std::move(pProfile));
    m_uPortBase = Corvane::Core::Testing::FindFreeUdpPorts(5);
    // Zero means that no free ports were found; the assert then leaves SetUp before the variables
    // are set.
    ASSERT_NE(m_uPortBase, 0);
    ::setenv("GW_NET_PORT_BASE", std::to_string(m_uPortBase).c_str(), 1);
    ::setenv("GW_NET_BROADCAST", "127.0.0.1", 1);
}

// Environment variables belong to the whole process, so they are removed lest a later test inherit
// them. SetUp does not set GW_NET_TRACE; clearing it here lets a test set it for itself.
void OnlineFixture::TearDown()
{
    ::unsetenv("GW_NET_PORT_BASE");
    ::unsetenv("GW_NET_BROADCAST");
    ::unsetenv("GW_NET_TRACE");
    EngineFixture::TearDown();
}

// The condition is checked before each frame and once more after the last, so one that already
// holds costs no frame and a limit of 0 still checks it once.
bool OnlineFixture::RunFramesUntil(const std::vector<RakNetNetworkManager*>& vManagers,
                                   const std::function<bool()>& fnDone, int iMaxFrames, bool bRealTime)
{
    for (int iFrame = 0; iFrame < iMaxFrames; ++iFrame)
    {
        if (fnDone())
        {
            return true;
        }
        Corvane::QelGameContext::GetInstance().BeginFrame(1.0f / 60.0f, false);
        for (RakNetNetworkManager* pManager : vManagers)
        {
            pManager->Update();
        }
        if (bRealTime)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return fnDone();
}

void OnlineFixture::RunFrames(const std::vector<RakNetNetworkManager*>& vManagers, int iFrames,
                              bool bRealTime)
{
    // The condition never holds, so the full number of frames runs.
    RunFramesUntil(
        vManagers, [] { return false; }, iFrames, bRealTime);
}

std::vector<std::string> OnlineFixture::GetBoxes()
{
    std::vector<std::string> vNames;
    for (const Corvane::Game::ShownMessageBox& oBox :
         Corvane::Game::MessageBoxManager::GetInstance().GetHistory())
    {
        vNames.push_back(oBox.m_sName);
    }
    return vNames;
}

bool OnlineFixture::HasBox(const std::string& sName)
{
    const std::vector<std::string> vNames = GetBoxes();
    return std::find(vNames.begin(), vNames.end(), sName) != vNames.end();
}
