#pragma once
// A sample race level raced as the game races it: the race chosen through the race manager, the level
// loaded into the engine's physics world, made as the game configures it, the trucks the race spawned, frames
// run with the input script's events (frame 1 is the level's first), and probes of the road under a point and
// of a truck standing on its wheels. The level, the world and the input go at TearDown. Tests that load a
// sample level themselves, without a race, share its world and its probes.

#include "Corvane/Input/InputScript.h"
#include "Corvane/Math/Vector3.h"
#include "Sources/Race/GwRace.h"
#include "tests/Support/Game/GameStartFixture.h"
#include "tests/Support/TempFolder.h"

#include <filesystem>

#include <string>
#include <vector>

class RcVehicle;

namespace Corvane::GameServices
{
class Actor;
}

class RaceLevelRun : public GameStartFixture
{
protected:
    static constexpr int s_iFrameCap = 60 * 90; // frames any one wait may take

    void SetUp() override;
    void TearDown() override;

    // The race of that RACES.CFG key chosen for one player and the opponents, its first layout, then its
    // level loaded: the race in its intro, its trucks taken, the first the player's.
    GwRace& LoadRace(const char* szRace, std::uint32_t uLaps, std::uint32_t uOpponents);
    // The trucks the race spawned, in the race manager's order, the first the player's.
    void TakeRacers();
    // The racers let go of, the level unloaded and the physics world made anew, so that a race loaded next
    // starts as the first.
    void RemakeWorld();
    // One frame: the input script's events due in it (and what the test pressed), then the engine's frame and
    // the cameras that show it (those that exist).
    void RunRaceFrame();
    void RunRaceFrames(int iFrames);
    // Frames until the race leaves the state, at most s_iFrameCap: the frames run.
    int RunWhile(RaceState eState);
    // Frames until the truck starts its respawn, at most s_iFrameCap: the frames run.
    int RunUntilRespawning(const RcVehicle& oVehicle);

    // The race's results recorded (the results state and one autosave), then the race restarted in place
    // (its intro again, no level asked for).
    void RecordThenRestart(GwRace& oRace);

    // The material of the level's ground under the point (empty over nothing), and its height.
    std::string SurfaceBelow(const Corvane::Math::Vector3& vPoint, float* pHeight = nullptr) const;
    static bool IsRoad(const std::string& sMaterial)
    {
        return sMaterial == "$GROUND" || sMaterial == "$LINE";
    }
    // The sample data copied into the folder with the sample circuit's race set for the editor's test run
    // ("(Editor) Config IA"): played from the editor, it spawns one truck and hands it to the computer. The
    // folder's path.
    static std::filesystem::path CopyCircuitForTestRun(const Corvane::Core::Testing::TempFolder& oData);
    // The world positions of a path actor's points, its children, in their order.
    static std::vector<Corvane::Math::Vector3> PointsOf(const Corvane::GameServices::Actor& oPath);
    // Upright, its wheels on the ground.
    static bool StandsOnItsWheels(const RcVehicle& oVehicle);
    // The truck's body carried at vVelocity for the frames, level (whatever its wheels' grip makes of it),
    // then left moving at that velocity.
    void Push(RcVehicle& oVehicle, const Corvane::Math::Vector3& vVelocity, int iFrames);

    Corvane::Input::InputScript m_oScript;
    std::vector<RcVehicle*> m_vRacers;
    long long m_iFrame = 0; // frames run since the level loaded

private:
    // The physics world as the game configures it, owned by the engine.
    void CreateWorld();
};
