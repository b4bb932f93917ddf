#include "Sources/Showroom/HvCamAnim.h"

using namespace Corvane;

HvCamAnim::HvCamAnim(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : QelCamAnim(oOwner, oDesc)
{
}

void HvCamAnim::Resume()
{
    Play();
    SetFramePosition(m_dSavedFramePosition);
}
