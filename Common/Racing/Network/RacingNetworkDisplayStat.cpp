#include "Common/Racing/Network/RacingNetworkDisplayStat.h"

#include "Corvane/Core/ResultCode.h"

int RacingNetworkDisplayStat::Init(const Desc& oDesc)
{
    m_pManager = oDesc.m_pManager;
    m_pLogger = oDesc.m_pLogger;
    return m_pLogger != nullptr ? CV_OK : CV_E_FAILED;
}
