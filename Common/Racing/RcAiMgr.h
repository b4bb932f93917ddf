#pragma once
// The AI manager of a race level: one pilot per computer-driven truck, their paths and shared settings.
// One per race level, owned by its actor; runs in Manage. Reached through g_pRcAiMgr while it exists.

#include "Corvane/GameServices/Component.h"

#include <vector>

class RcFastPathComp;

class RcAiMgr : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(RcAiMgr, Corvane::GameServices::Component);

public:
    // Becomes g_pRcAiMgr.
    RcAiMgr(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Clears g_pRcAiMgr when it names this manager.
    ~RcAiMgr() override;

    // The computer drivers' paths, in the race path's order: the race session fills it when the level is
    // loaded; empty, the drivers take the level's "AIPath%d" actors. Not owned.
    std::vector<RcFastPathComp*>& GetPaths() { return m_vPaths; }
    const std::vector<RcFastPathComp*>& GetPaths() const { return m_vPaths; }

private:
    std::vector<RcFastPathComp*> m_vPaths;
};

// The level's AI manager while it exists.
extern RcAiMgr* g_pRcAiMgr;
