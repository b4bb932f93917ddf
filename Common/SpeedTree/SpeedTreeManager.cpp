#include "Common/SpeedTree/SpeedTreeManager.h"

int SpeedTreeManager::Create(std::uint32_t uForestCount)
{
    m_uForestCount = uForestCount;
    return 0;
}

void SpeedTreeManager::Destroy()
{
    m_uForestCount = 0;
}
