#include "Common/Racing/SettingMgr/RcSettingMenuKeys.h"

void RcSettingMenuKeys::SpendLineKeys()
{
    m_bCollapse = false;
    m_bExpand = false;
    m_bIncrease = false;
    m_bDecrease = false;
    m_bDouble = false;
    m_bHalve = false;
}
