/*
 * Keeps a single store behind a global pointer: Create fills it once and refuses while it is set,
 * and Destroy empties it so that Create can succeed again.
 */
#include "Common/Racing/RecordedPathStore.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/GameContext.h"

RecordedPathStore* g_pRecordedPathStore = nullptr;

int RecordedPathStore::Create()
{
    if (g_pRecordedPathStore != nullptr)
    {
        return CV_E_FAILED;
    }
    g_pRecordedPathStore = new RecordedPathStore();
    return 0;
}

void RecordedPathStore::Destroy()
{
    delete g_pRecordedPathStore;
    g_pRecordedPathStore = nullptr;
}

void RecordedPathStore::BuildPathActors(Corvane::Game::GameContext&) {}
