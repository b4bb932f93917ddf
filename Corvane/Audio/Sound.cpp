/*
 * The constructor adds one to the shared live count, the destructor takes it off.
 */
#include "Corvane/Audio/Sound.h"

namespace Corvane::Audio
{

int Sound::s_iLiveCount = 0;

Sound::Sound(const SoundDesc& oDesc, float fLength) : m_oDesc(oDesc), m_fLength(fLength)
{
    ++s_iLiveCount;
}

Sound::~Sound()
{
    --s_iLiveCount;
}

} // namespace Corvane::Audio
