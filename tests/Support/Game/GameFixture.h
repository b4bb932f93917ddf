#pragma once
// The fixture of the game's tests: the engine fixture, with the game's own process globals put back after
// the test (the wheels' and the camera's ray masks and the respawn group, which the engine object's
// constructor sets and the showroom's race changes, the context's capsule ray mode that a test-drive level
// turns on, and the second player's nodes that the frame hook gathers). TearDown also checks
// that the test destroyed the game managers it made: a manager left alive would serve the next test.

#include "tests/Support/EngineFixture.h"

#include <cstdint>

class GameFixture : public Corvane::Core::Testing::EngineFixture
{
protected:
    GameFixture();
    ~GameFixture() override;

    void TearDown() override;

    // The game's localisation keys with the English texts of the data folder (the sample data's).
    static void LoadEnglishTexts();
    // The sample data with its English texts and the audio driver: what the game's profile, its notice
    // screens and the Lua table need to start.
    static void UseSampleGame();

private:
    std::uint32_t m_uWheelRayGroupMask = 0;
    std::uint32_t m_uCameraRayGroupMask = 0;
    bool m_bCapsuleRayMode = false;
    std::uint32_t m_uRespawnCollisionGroup = 0;
};
