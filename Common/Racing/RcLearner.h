#pragma once
// AI tuning tool on a computer-driven truck: while learning, every crossing of the line tests one
// combination of the tuned settings and the results go to a report file. Owned by the truck actor;
// works from the vehicle's line-crossing events, no frame slot.

#include "Corvane/GameServices/Component.h"
#include "Corvane/vector.h"

#include <string>

class RcLearner : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcLearner, Corvane::GameServices::Component);

public:
    RcLearner(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_bDeclared; }
    // What replaces "%s" in the setting keys: the group "<actor>.RcLearner".
    std::string GetSettingsOwner() const;

private:
    bool m_bLearningOn = false;
    Corvane::vector<std::string> m_vSettingSuffix; // the tuned settings, by key under the actor's name
    Corvane::vector<float> m_vMinValue;            // first value tried per setting
    Corvane::vector<float> m_vMaxValue;            // bound per setting
    Corvane::vector<float> m_vStep;                // increment per setting
    bool m_bDeclared = false;                      // the learning setting is declared
};
