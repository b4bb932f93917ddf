#include "Common/Racing/Garage/RcHUDShowroom.h"

#include "Common/Racing/Garage/RcGarageManager.h"
#include "Corvane/Core/CallbackBase.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Qel/QelCamAnim.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameEngine.h"

#include <new>

using namespace Corvane;

namespace
{

// Ends the item's animation when the camera animation ends by itself. The item is looked up by its actor's
// id, so an animation that outlives its item calls nothing.
class CamAnimEndCallback : public Core::CallbackBase
{
public:
    explicit CamAnimEndCallback(std::uint32_t uItemUID) : m_oItem(uItemUID) {}

    int Call() override
    {
        GameServices::Actor* pActor = m_oItem.GetActor();
        if (RcHUDShowroom* pItem = pActor ? pActor->GetComponent<RcHUDShowroom>() : nullptr)
        {
            pItem->OnCamAnimEnd();
        }
        return 0;
    }

private:
    Core::EntityProperty m_oItem;
};

} // namespace

void RcHUDShowroom::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("CamAnim", &RcHUDShowroom::m_oCamAnim));
}

QelCamAnim* RcHUDShowroom::GetCamAnim() const
{
    GameServices::Actor* pActor = m_oCamAnim.GetActor();
    return pActor ? pActor->GetComponent<QelCamAnim>() : nullptr;
}

void RcHUDShowroom::PlayCamAnim()
{
    QelCamAnim* pAnimation = GetCamAnim();
    if (!pAnimation)
    {
        OnCamAnimEnd();
        return;
    }
    pAnimation->SetEndCallback(
        Core::StrongPtr<Core::CallbackBase>(new CamAnimEndCallback(GetOwner().GetUID())));
    pAnimation->Play();
    m_eHudState = E_HUD_STATE_ACTIVE;
    m_bPlaying = true;
}

void RcHUDShowroom::OnCamAnimEnd()
{
    m_bPlaying = false;
    if (!m_pGarageManager)
    {
        return;
    }
    m_pGarageManager->ShowHudItems(true, false, true);
    m_pGarageManager->ClearSelectedItem();
    QelCamera* pCamera = QelGameEngine::GetCamera(0);
    if (pCamera && pCamera->GetCurrentMode() != m_pGarageManager->GetOrbitMode())
    {
        m_pGarageManager->RunLevelLine("Level.UnPauseQelCamAnim()");
    }
}
