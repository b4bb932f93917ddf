/*
 * Turns a group and a table entry into a full setting name and passes the request on to the
 * settings manager. Nothing is kept between calls, so a component must give the same group when it
 * declares, listens and reads, or it would address different settings. The whole-block overloads
 * repeat the single-setting ones over a table.
 */
#include "Common/Racing/SettingMgr/RcSettingBlock.h"

#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/GameServices/EditorNotifier.h"
#include "Corvane/Qel/QelGameContext.h"

std::string RcSettingBlock::GetFullName(std::string_view sGroup, const RcSettingSpec& oSpec)
{
    return RcSettingMirror::FormatKey(oSpec.szKey, sGroup);
}

void RcSettingBlock::Declare(std::string_view sGroup, const RcSettingSpec& oSpec, float fDefault)
{
    if (g_pRcSettingMgr)
    {
        g_pRcSettingMgr->DeclareSetting(GetFullName(sGroup, oSpec), oSpec.iType, fDefault, oSpec.fStep,
                                        oSpec.fMin, oSpec.fMax);
    }
}

void RcSettingBlock::Listen(std::string_view sGroup, const RcSettingSpec& oSpec, SettingListener* pListener)
{
    if (g_pRcSettingMgr)
    {
        g_pRcSettingMgr->AddListenerById(RcSettingMgr::GetSettingId(GetFullName(sGroup, oSpec)), pListener);
    }
}

void RcSettingBlock::Declare(std::string_view sGroup, std::span<const RcSettingSpec> aSpecs,
                             std::span<const float> aDefaults)
{
    // Ends with the shorter span: five entries with four defaults declare the first four settings.
    for (std::size_t i = 0; i < aSpecs.size() && i < aDefaults.size(); ++i)
    {
        Declare(sGroup, aSpecs[i], aDefaults[i]);
    }
}

void RcSettingBlock::Listen(std::string_view sGroup, std::span<const RcSettingSpec> aSpecs,
                            SettingListener* pListener)
{
    for (const RcSettingSpec& oSpec : aSpecs)
    {
        Listen(sGroup, oSpec, pListener);
    }
}

// One call ends listening for the whole block, whatever groups and entries were used to start it.
void RcSettingBlock::StopListening(SettingListener* pListener)
{
    if (g_pRcSettingMgr)
    {
        g_pRcSettingMgr->RemoveListener(pListener);
    }
}

float RcSettingBlock::GetFloat(std::string_view sGroup, const RcSettingSpec& oSpec)
{
    return g_pRcSettingMgr ? g_pRcSettingMgr->GetFloat(GetFullName(sGroup, oSpec)) : 0.0f;
}

// The entry's iType is not consulted here or in GetFloat, so the caller picks the getter that
// fits.
int RcSettingBlock::GetInt(std::string_view sGroup, const RcSettingSpec& oSpec)
{
    return g_pRcSettingMgr ? g_pRcSettingMgr->GetInt(GetFullName(sGroup, oSpec)) : 0;
}

void RcSettingBlock::NotifyEditor(std::uint32_t uId, Corvane::GameServices::Actor& oActor)
{
    // RcSettingBinding::NotifyEditor has the same condition, so both kinds of component tell the
    // editor in the same cases.
    if (uId != SettingListener::GetRefreshId() && !Corvane::QelGameContext::GetInstance().IsEditorMode())
    {
        Corvane::GameServices::EditorNotifier::OnActorModified(oActor, false);
    }
}
