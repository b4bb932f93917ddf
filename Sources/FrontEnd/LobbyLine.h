#pragma once
// One of the four player lines of the online lobby on the selection page: the line's clip with the name,
// score and truck texts and the ready marks, and the control clip beside it with its prompt texts. A plain
// record owned by the selection page; the clips and labels belong to the page's Flash renderer.

#include "Sources/FrontEnd/ShadowedLabel.h"

namespace Corvane::Graphics
{
class FlashRenderer;
class HudNode;
} // namespace Corvane::Graphics

struct LobbyLine
{
    // On a line whose clips were just found: its texts and ready marks from the line clip, its prompt texts
    // from the control clip. CV_E_FAILED at the first clip, label pair or mark missing; what was bound
    // before stays.
    int Bind(Corvane::Graphics::FlashRenderer* pLineClip);

    Corvane::Graphics::FlashRenderer* m_pLineClip = nullptr;    // "Line<n>" of the lobby array
    Corvane::Graphics::FlashRenderer* m_pControlClip = nullptr; // "Control<n>" of the page's root
    ShadowedLabel m_xControls;
    ShadowedLabel m_xName;
    ShadowedLabel m_xScore;
    ShadowedLabel m_xTruck;
    Corvane::Graphics::HudNode* m_pReady = nullptr;
    Corvane::Graphics::HudNode* m_pReadyShadow = nullptr;
};
