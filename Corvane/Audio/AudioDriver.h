#pragma once
// The engine's audio driver: the master volume and the volumes of its first four buses (numbered 1 to 4).
// Headless: volumes are state that tests read, nothing is heard. The engine makes the one driver at
// start-up and destroys it at shut-down; without one, the game applies no volume.

#include <array>

namespace Corvane::Audio
{

class AudioDriver
{
public:
    static constexpr int s_iBusCount = 4;

    // The driver, or null when none exists.
    static AudioDriver* GetInstance();
    static AudioDriver& CreateInstance();
    static void DestroyInstance();

    float GetMasterVolume() const { return m_fMasterVolume; }
    void SetMasterVolume(float fVolume) { m_fMasterVolume = fVolume; }
    // Bus 1 to 4; another number sets nothing and reads 0.
    float GetBusVolume(int iBus) const;
    void SetBusVolume(int iBus, float fVolume);

private:
    AudioDriver() = default;

    float m_fMasterVolume = 1.0f;
    std::array<float, s_iBusCount> m_aBusVolumes{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace Corvane::Audio
