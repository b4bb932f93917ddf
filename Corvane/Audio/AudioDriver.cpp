#include "Corvane/Audio/AudioDriver.h"

#include <memory>

namespace Corvane::Audio
{

namespace
{

std::unique_ptr<AudioDriver>& Instance()
{
    static std::unique_ptr<AudioDriver> s_pDriver;
    return s_pDriver;
}

bool IsBus(int iBus)
{
    return iBus >= 1 && iBus <= AudioDriver::s_iBusCount;
}

} // namespace

AudioDriver* AudioDriver::GetInstance()
{
    return Instance().get();
}

AudioDriver& AudioDriver::CreateInstance()
{
    if (!Instance())
    {
        Instance().reset(new AudioDriver());
    }
    return *Instance();
}

void AudioDriver::DestroyInstance()
{
    Instance().reset();
}

float AudioDriver::GetBusVolume(int iBus) const
{
    return IsBus(iBus) ? m_aBusVolumes[iBus - 1] : 0.0f;
}

void AudioDriver::SetBusVolume(int iBus, float fVolume)
{
    if (IsBus(iBus))
    {
        m_aBusVolumes[iBus - 1] = fVolume;
    }
}

} // namespace Corvane::Audio
