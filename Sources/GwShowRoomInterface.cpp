/*
 * Keeps one unowned pointer to the registered showroom; a showroom being destroyed clears it only
 * if it is that one.
 */
#include "Sources/GwShowRoomInterface.h"

namespace
{

GwShowRoomInterface* s_pInstance = nullptr;

} // namespace

GwShowRoomInterface::~GwShowRoomInterface()
{
    if (s_pInstance == this)
    {
        s_pInstance = nullptr;
    }
}

GwShowRoomInterface* GwShowRoomInterface::GetInstance()
{
    return s_pInstance;
}

void GwShowRoomInterface::SetInstance(GwShowRoomInterface* pInstance)
{
    s_pInstance = pInstance;
}
