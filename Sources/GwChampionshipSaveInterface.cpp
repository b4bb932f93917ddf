/*
 * Keeps the one registered save interface, a plain pointer that owns nothing and may be null.
 */
#include "Sources/GwChampionshipSaveInterface.h"

namespace
{

GwChampionshipSaveInterface* s_pChampionshipSave = nullptr;

} // namespace

GwChampionshipSaveInterface::~GwChampionshipSaveInterface()
{
    // Destroying an unregistered instance must leave the registered one in place.
    if (s_pChampionshipSave == this)
    {
        s_pChampionshipSave = nullptr;
    }
}

GwChampionshipSaveInterface* GwChampionshipSaveInterface::GetInstance()
{
    return s_pChampionshipSave;
}

void GwChampionshipSaveInterface::SetInstance(GwChampionshipSaveInterface* pInstance)
{
    s_pChampionshipSave = pInstance;
}
