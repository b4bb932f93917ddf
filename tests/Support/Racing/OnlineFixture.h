#pragma once
// The fixture of the session manager's tests: an engine object with a profile, the sample message boxes,
// and peers on ports of the test's own (a free base for the game's 60000-60004, pings to the broadcast
// address kept on this machine). Frames run on the game clock, a millisecond of real time apart (unless a
// test asks otherwise), so that what the peers send arrives between them; every manager a test makes is
// updated by each frame.

#include "Corvane/Game/GameEngine.h"
#include "tests/Support/EngineFixture.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class RakNetNetworkManager;

class OnlineFixture : public Corvane::Core::Testing::EngineFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames of 1/60 s until fnDone holds (true) or the frames run out (false); without bRealTime they
    // follow each other at once (for the game clock alone).
    bool RunFramesUntil(const std::vector<RakNetNetworkManager*>& vManagers,
                        const std::function<bool()>& fnDone, int iMaxFrames, bool bRealTime = true);
    void RunFrames(const std::vector<RakNetNetworkManager*>& vManagers, int iFrames, bool bRealTime = true);
    // The boxes shown since the test began, as "<name>" in order.
    static std::vector<std::string> GetBoxes();
    static bool HasBox(const std::string& sName);

    std::uint16_t m_uPortBase = 0; // the wire port of the game's 60000
    Corvane::Game::GameEngine m_oEngine;
};
