#include "Common/Racing/SettingMgr/RcSettingBinding.h"

#include "Common/Racing/SettingMgr/RcSettingBlock.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Common/Racing/SettingMgr/SettingListener.h"

void RcSettingBinding::Declare(std::string_view sGroup, const std::vector<Setting>& vSettings)
{
    if (!g_pRcSettingMgr)
    {
        return;
    }
    m_vIds.clear();
    m_vFields.clear();
    for (const Setting& oSetting : vSettings)
    {
        const bool bFloat = std::holds_alternative<float*>(oSetting.pField);
        const RcSettingSpec oSpec{oSetting.sKey.c_str(),
                                  bFloat ? RcSettingValue::E_SETTING_TYPE_FLOAT
                                         : RcSettingValue::E_SETTING_TYPE_INT,
                                  oSetting.fStep, oSetting.fMin, oSetting.fMax};
        const float fValue =
            std::visit([](auto* pValue) { return static_cast<float>(*pValue); }, oSetting.pField);
        RcSettingBlock::Declare(sGroup, oSpec, fValue);
        m_vIds.push_back(RcSettingMgr::GetSettingId(RcSettingBlock::GetFullName(sGroup, oSpec)));
        m_vFields.push_back(oSetting.pField);
    }
    m_bDeclared = true;
}

void RcSettingBinding::Listen(SettingListener& oListener) const
{
    if (!m_bDeclared || !g_pRcSettingMgr)
    {
        return;
    }
    for (const std::uint32_t uId : m_vIds)
    {
        g_pRcSettingMgr->AddListenerById(uId, &oListener);
    }
}

void RcSettingBinding::Reload(std::uint32_t uId, Corvane::GameServices::Actor& oActor) const
{
    RcSettingBlock::NotifyEditor(uId, oActor);
    if (!m_bDeclared || !g_pRcSettingMgr)
    {
        return;
    }
    for (std::size_t i = 0; i < m_vIds.size(); ++i)
    {
        Read(m_vFields[i], m_vIds[i]);
    }
}

void RcSettingBinding::Read(const Field& pField, std::uint32_t uId) const
{
    if (float* const* ppFloat = std::get_if<float*>(&pField))
    {
        **ppFloat = g_pRcSettingMgr->GetFloatById(uId);
    }
    else if (bool* const* ppFlag = std::get_if<bool*>(&pField))
    {
        const int iValue = g_pRcSettingMgr->GetIntById(uId);
        **ppFlag = m_eFlagRule == E_FLAG_ONE ? iValue == 1 : iValue != 0;
    }
    else
    {
        *std::get<int*>(pField) = g_pRcSettingMgr->GetIntById(uId);
    }
}
