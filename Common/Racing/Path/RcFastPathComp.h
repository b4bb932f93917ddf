#pragma once
// Makes an actor a path: its child actors, in child order, are the points, of which readers take a
// FastPath snapshot. Owned by the path actor; runs in Manage, also in the editor, where it draws the path
// while asked to.

#include "Corvane/GameServices/Component.h"

class RcFastPathComp : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcFastPathComp, Corvane::GameServices::Component);

public:
    RcFastPathComp(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Draws the path as one line strip through the point actors where they are now, while this path's
    // "Debug draw" or the process-wide "Draw AI paths" is on.
    int Manage(Corvane::Game::GameContext& oContext) override;

    bool IsLoop() const { return m_bLoop; }
    void SetLoop(bool bLoop) { m_bLoop = bLoop; }

private:
    // "Draw AI paths": every path draws itself while it is on; off at start, kept for the whole process and
    // set through the developer menu entry "Pathfind" > "Racing" > "Draw AI paths".
    static bool s_bDrawAiPaths;

    bool m_bLoop = false;      // the path is closed: after the last point it goes on at the first
    bool m_bDebugDraw = false; // draw the path every frame
};
