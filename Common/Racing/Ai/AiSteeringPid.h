#pragma once
// The steering PID of one computer driver: a ring of the last heading errors with their frame times, the
// integral over a sliding window and the sum of the absolute errors the self-tuner reads. Created and
// owned by its pilot; sampled once per frame while the pilot drives (Manage slot).

#include <array>
#include <cstdint>

class RcAISettings;

class AiSteeringPid
{
public:
    static constexpr int SAMPLE_COUNT = 40;

    // The gains and the integral window are read from oSettings at every sample.
    explicit AiSteeringPid(const RcAISettings& oSettings) : m_pSettings(&oSettings) {}

    // fError: heading error in radians; fDuration: the frame time in seconds it came with. A sample with
    // no duration (0 or below) is ignored.
    void AddSample(float fError, float fDuration);
    // Proportional, integral and derivative terms with the settings' gains; 0 before the first sample.
    float GetOutput() const;
    // Change of the error per second between the last two samples; 0 with fewer than two, and 0 when the
    // newest came with 1 ms or less, which is too short a step to tell a rate from noise.
    float GetDerivative() const;

    float GetIntegral() const { return m_fIntegral; }
    int GetCount() const { return m_iCount; }
    // The self-tuner reads the sum and sets it back to 0 each time it judges a lap.
    float GetErrorSum() const { return m_fErrorSum; }
    void SetErrorSum(float fSum) { m_fErrorSum = fSum; }

private:
    // How the window's walk goes when every sample it reaches lasts the same: the samples counted whole,
    // the share of the next one, and the part of the window no sample reached. Made again when the
    // window, that duration or the sample count changes.
    struct WindowPlan
    {
        std::uint32_t m_uWindowBits = 0;
        std::uint32_t m_uDurationBits = 0;
        int m_iCount = -1; // of the ring it was made for; -1 none
        int m_iWhole = 0;
        bool m_bPartial = false;
        float m_fPartial = 0.0f;   // s of the next sample that count
        float m_fRemaining = 0.0f; // s
    };

    void RebuildIntegral();
    // The window's walk as RebuildIntegral takes it, each sample lasting fDuration.
    void MakePlan(float fWindow, float fDuration);
    // The integral over the newest samples, all of the plan's duration, in the order of the full walk.
    float SteadyIntegral(float fWindow) const;

    std::array<float, SAMPLE_COUNT> m_afErrors{};    // radians
    std::array<float, SAMPLE_COUNT> m_afDurations{}; // s
    int m_iIndex = -1;                               // the newest sample; -1 none
    int m_iPreviousIndex = -1;                       // the one before it; -1 none
    int m_iCount = 0;
    float m_fIntegral = 0.0f; // radian seconds over the window
    float m_fErrorSum = 0.0f; // radians
    int m_iSteady = 0;        // the newest samples in a row that last as long as the newest, bit for bit
    WindowPlan m_oPlan;
    const RcAISettings* m_pSettings;
};
