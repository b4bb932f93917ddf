#pragma once
// What the save record asks of the championship manager: the championship block of the first player's
// record (record bytes 2104..41635). The manager implements it and registers itself for as long as it
// exists; while none is registered the record keeps the block as it is.

#include "Sources/GwByteBlock.h"

class GwChampionshipSaveInterface
{
public:
    GwChampionshipSaveInterface() = default;
    GwChampionshipSaveInterface(const GwChampionshipSaveInterface&) = delete;
    GwChampionshipSaveInterface& operator=(const GwChampionshipSaveInterface&) = delete;
    // Unregisters itself when it is the registered one.
    virtual ~GwChampionshipSaveInterface();

    static GwChampionshipSaveInterface* GetInstance();
    static void SetInstance(GwChampionshipSaveInterface* pInstance);

    // A fresh block: no current championship, no truck, no credits, every slot in its starting state.
    virtual void ResetSaveData(GwByteBlock oBlock) = 0;
    // The current championship, the 20 championship records, the player's truck and credits.
    virtual void FillSaveData(GwByteBlock oBlock) = 0;
    // Restores them, matching saved championships by Id; an index, truck, contender or reward type that
    // fits none of the manager's tables leaves that value at its default.
    virtual void ApplySaveData(const GwByteBlock& oBlock) = 0;
};
