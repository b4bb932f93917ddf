#pragma once
// The skid marks of one wheel: while the wheel slides it lays a strip of fading quads from a fixed ring
// (Manage slot). On a wheel actor, beside its physic wheel. Tunable under
// "<vehicle>.<wheel>.RcSkidMarks" in editor mode.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Vector3.h"

#include <string>

class RcSkidMarks : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcSkidMarks, Corvane::GameServices::Component);

public:
    RcSkidMarks(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    Corvane::Math::Vector3 GetOffset() const { return m_vOffset; }
    void SetOffset(const Corvane::Math::Vector3& vOffset);
    float GetQuadsWidth() const { return m_fQuadsWidth; }
    void SetQuadsWidth(const float& fWidth);
    float GetQuadsLength() const { return m_fQuadsLength; }
    void SetQuadsLength(const float& fLength);
    int GetPoolSize() const { return m_iPoolSize; }
    // The ring holds at least one quad: smaller sizes are raised to 1.
    void SetPoolSize(const int& iSize);

    int m_iPoolSize = 0;         // quads in the ring
    float m_fQuadsWidth = 0.0f;  // m: half the strip's width
    float m_fQuadsLength = 0.0f; // m: length after which the next quad starts
    float m_fFadeOutTime = 5.0f; // s: fade time of a full-intensity mark
    Corvane::Math::Vector3
        m_vOffset; // from the contact point: x sideways, y along the travel, z along the normal
    bool m_bSettingsDeclared = false;

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_bSettingsDeclared; }
    // The group of these marks' settings, what replaces "%s" in their keys: "<vehicle actor>.<wheel
    // actor>.RcSkidMarks".
    std::string GetSettingsOwner() const;
};
