#pragma once
// The paths recorded by the path recorders, kept across level loads until the editor turns them into
// path actors. One store, made and destroyed by the engine class with its managers and reached through
// g_pRecordedPathStore; the engine class's frame hook asks it to build every frame.

#include "Corvane/Math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Corvane::Game
{
class GameContext;
}

class RecordedPathStore
{
public:
    RecordedPathStore(const RecordedPathStore&) = delete;
    RecordedPathStore& operator=(const RecordedPathStore&) = delete;
    // Clears g_pRecordedPathStore when it names this store.
    ~RecordedPathStore();

    // CV_E_FAILED when the store exists; otherwise makes it and stores it in g_pRecordedPathStore: 0.
    static int Create();
    // Deletes the store (if any) with the recordings it holds and clears g_pRecordedPathStore.
    static void Destroy();

    // Keeps a copy of the points, in order, as the recording of the recorder's actor.
    void AddPath(const std::vector<Corvane::Math::Vector3>& vPoints, std::uint32_t uRecorderUID);
    std::size_t GetPathCount() const { return m_vRecordings.size(); }

    // In the engine's editor mode only: recording i becomes the looped path actor "RecordedPath<i>" with a
    // point actor "pt_<j>" per sample, under the parent of the level's race actor (of the recorder's actor
    // when no actor races), and the store empties. A recording without either actor is dropped.
    void BuildPathActors(Corvane::Game::GameContext& oContext);

private:
    struct Recording
    {
        std::uint32_t uRecorderUID;
        std::vector<Corvane::Math::Vector3> vPoints;
    };

    // The new store is g_pRecordedPathStore.
    RecordedPathStore();

    std::vector<Recording> m_vRecordings; // in the order they were added
};

extern RecordedPathStore* g_pRecordedPathStore;
