#pragma once
// One placed tree: its position (the forest's frame), its scale and its turn about the vertical axis,
// which the kit keeps in three bytes: an angle byte (0 to 255 for a full turn) and the sine and cosine
// each as a signed byte (-127 to 127). Reading it back gives the quantised values. A plain value.

#include "Platform/SpeedTree/Vec3.h"

#include <cstdint>

namespace SpeedTree
{

class CInstance
{
public:
    const Vec3& GetPos() const { return m_vPos; }
    void SetPos(const Vec3& vPos) { m_vPos = vPos; }
    float GetScale() const { return m_fScale; }
    void SetScale(float fScale) { m_fScale = fScale; }

    // Radians about +z, any value; a value that is not finite is taken as 0.
    void SetRotation(float fRadians);
    std::uint8_t GetRotationByte() const { return m_uAngle; }
    std::int8_t GetSinByte() const { return m_iSin; }
    std::int8_t GetCosByte() const { return m_iCos; }
    // The quantised turn: the angle byte / 255 x 2 pi, and the sine and cosine bytes / 127.
    float GetRotationAngle() const;
    float GetSin() const { return m_iSin / 127.0f; }
    float GetCos() const { return m_iCos / 127.0f; }

    // Every stored value equal.
    bool operator==(const CInstance& oOther) const;

private:
    Vec3 m_vPos;
    float m_fScale = 1.0f;
    std::uint8_t m_uAngle = 0;
    std::int8_t m_iSin = 0;
    std::int8_t m_iCos = 127;
};

} // namespace SpeedTree
