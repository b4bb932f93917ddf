/*
 * Chains the shots of the camera tour: each animation gets an end callback that asks the showroom,
 * through its global pointer, for the next shot. SaveFramePosition and Resume work as a pair
 * around an interruption.
 */
#include "Sources/Showroom/HvCamAnim.h"

#include "Sources/Showroom/HvShowRoom.h"

using namespace Corvane;

namespace
{

// Holds nothing: a shot that outlives the showroom hands on to no one.
class NextShotCallback : public Core::CallbackBase
{
public:
    int Call() override
    {
        HvCamAnim::PlayNextCamAnim();
        return 0;
    }
};

} // namespace

HvCamAnim::HvCamAnim(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : QelCamAnim(oOwner, oDesc)
{
}

int HvCamAnim::PostObjectInit(Game::GameContext& oContext)
{
    const int iResult = QelCamAnim::PostObjectInit(oContext);
    SetEndCallback(Core::StrongPtr<Core::CallbackBase>(new NextShotCallback()));
    return iResult;
}

void HvCamAnim::PlayNextCamAnim()
{
    if (g_pHvShowRoom != nullptr)
    {
        g_pHvShowRoom->PlayNextCamAnim();
    }
}

void HvCamAnim::Resume()
{
    Play();
    // Set after Play, so the kept position is the one that stands.
    SetFramePosition(m_dSavedFramePosition);
}
