#pragma once
// A tree's wind, or a forest's: its parameter block (38 values, read whole from a tree file), the global
// strength and direction the program sets, and the 23 values the tree shaders read, worked out again at
// each Advance as a function of the parameters, the strength, the direction and the time alone (the same
// inputs give the same values on every run). A wind that follows another takes that wind's values at each
// Advance instead of its own. Owned by its tree or forest; main thread only.

#include "Platform/SpeedTree/Vec3.h"

#include <array>

namespace SpeedTree
{

class CWind
{
public:
    static constexpr int c_nNumParams = 38;
    static constexpr int c_nNumShaderValues = 23;
    using SParams = std::array<float, c_nNumParams>;
    using SShaderTable = std::array<float, c_nNumShaderValues>;

    // The parameter that says how quickly the wind moves the tree (the third one): of a forest's trees the
    // one with the smallest leads the forest's wind.
    static constexpr int c_nFrequencyParam = 2;

    CWind();

    const SParams& GetParams() const { return m_aParams; }
    void SetParams(const SParams& aParams) { m_aParams = aParams; }
    float GetFrequency() const { return m_aParams[c_nFrequencyParam]; }

    // Kept within 0 to 1.
    void SetStrength(float fStrength);
    float GetStrength() const { return m_fStrength; }
    // A direction of no length is taken as +x.
    void SetDirection(const Vec3& vDirection);
    const Vec3& GetDirection() const { return m_vDirection; }

    // Null follows none. The leader must outlive the following.
    void SetLeader(const CWind* pLeader) { m_pLeader = pLeader; }
    const CWind* GetLeader() const { return m_pLeader; }

    // Works the shader values out for fTime (s); a disabled wind is at rest (every value 0).
    void Advance(bool bEnabled, float fTime);
    const SShaderTable& GetShaderTable() const { return m_aShaderTable; }

private:
    SParams m_aParams{};
    float m_fStrength = 0.0f;
    Vec3 m_vDirection{1.0f, 0.0f, 0.0f};
    const CWind* m_pLeader = nullptr;
    SShaderTable m_aShaderTable{};
};

} // namespace SpeedTree
