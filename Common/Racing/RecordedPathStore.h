#pragma once
// The paths recorded by the AI's path recorders, kept across level loads until the editor turns them into
// path actors. One store, made and destroyed by the engine class with its managers and reached through
// g_pRecordedPathStore; the engine class's frame hook asks it to build every frame.

namespace Corvane::Game
{
class GameContext;
}

class RecordedPathStore
{
public:
    RecordedPathStore(const RecordedPathStore&) = delete;
    RecordedPathStore& operator=(const RecordedPathStore&) = delete;

    // CV_E_FAILED when the store exists; otherwise makes it and stores it in g_pRecordedPathStore: 0.
    static int Create();
    // Deletes the store (if any) and clears g_pRecordedPathStore.
    static void Destroy();

    // In the engine's editor mode only, turns the stored recordings into path actors; the store holds no
    // recording until the path recorders add theirs, so there is nothing to build yet.
    void BuildPathActors(Corvane::Game::GameContext& oContext);

private:
    RecordedPathStore() = default;
};

extern RecordedPathStore* g_pRecordedPathStore;
