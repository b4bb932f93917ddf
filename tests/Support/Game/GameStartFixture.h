#pragma once
// The game engine started as QelGameEngine::Run starts it, hook by hook, on the sample data and without the
// frame loop, so that a test can drive frames and the managers itself; shut down again after the test. The
// engine exposes the engine's level loading and its menu level for the tests.

#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Race/GwRace.h"
#include "tests/Support/Game/GameFixture.h"

#include <filesystem>
#include <memory>

class StartedEngine : public GwGameEngine
{
public:
    using Corvane::Game::GameEngine::ApplyLevelChange;
    using Corvane::Game::GameEngine::CreatePhysicsManager;
    using Corvane::Game::GameEngine::DestroyPhysicsManager;
    using Corvane::Game::GameEngine::LoadLevel;
    using Corvane::Game::GameEngine::RunFrame;
    using Corvane::Game::GameEngine::SetMainLevel;
    using Corvane::Game::GameEngine::UnloadLevel;

    bool IsInNetworkSession() const override { return m_bNetworkSession; }
    bool m_bNetworkSession = false; // a test's network session
};

class GameStartFixture : public GameFixture
{
protected:
    static constexpr float s_fFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // The data folder for the start; the sample data unless a test names another.
    virtual std::filesystem::path GetDataFolder() const;
    // One frame of the engine's frame hook, paused or not (the unscaled step runs on either way).
    int Frame(bool bPaused = false);
    // A race in the given state, with its prompts and background built from the stamp movie, as the race
    // manager's current race; one or two local players.
    GwRace& StartRace(RaceState eState, int iLocalPlayers);
    // The game's components registered and a physics world made as the game configures it, so that levels
    // load and run as the engine runs them; the world is the test's until it resets it.
    std::unique_ptr<Corvane::Physics::PhysicsManager> StartLevelWorld();
    // A renderer of the stamp movie (a movie with a "TXT_Player" label), hidden.
    static Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> MakeRenderer(const char* szName);

    std::unique_ptr<StartedEngine> m_pEngine;
    std::unique_ptr<Corvane::GameServices::Actor> m_pRaceActor;
    std::unique_ptr<GwRace> m_pRace;
};
