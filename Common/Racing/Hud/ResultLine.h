#pragma once
// One line of a results table: the line's movie with its highlight, the two local players' stamps beside
// it, and its label pairs (name, place, points before and after, time). Bound once to a table's movie (the
// HUD's results array, or the leaderboard screen's) and kept by its owner; the symbols belong to the movie.

#include "Common/Racing/Hud/LabelPair.h"

#include <string>

namespace Corvane::Graphics
{
class FlashRenderer;
}

struct ResultLine
{
    // Binds line iIndex (0-based; its symbols are numbered iIndex + 1) of the table: "LineN" with its
    // "Select", "Stamp1_N" and "Stamp2_N" (their "TXT_Player" labels get the short names of players 1 and 2,
    // their clips stop), then the pairs "TXT_UserName", "TXT_Position" (which shows N), "TXT_NewPoints",
    // "TXT_Score_Old", "TXT_Score_New" and "TXT_Time" of the line. 0, or CV_E_FAILED at the first symbol
    // missing; what was bound before stays.
    int Bind(Corvane::Graphics::FlashRenderer* pTable, int iIndex);
    // The highlight plays the line's rank clip ("pos1" to "pos3" for the first three lines, "pos4" below)
    // when selected, else "idle", and pauses at the clip's end.
    void SetSelected(bool bSelected) const;

    Corvane::Graphics::FlashRenderer* m_pLine = nullptr;
    Corvane::Graphics::FlashRenderer* m_pSelect = nullptr;
    Corvane::Graphics::FlashRenderer* m_pStamp1 = nullptr;
    Corvane::Graphics::FlashRenderer* m_pStamp2 = nullptr;
    LabelPair m_xNewPoints;
    LabelPair m_xPosition;
    LabelPair m_xScoreNew;
    LabelPair m_xScoreOld;
    LabelPair m_xTime;
    LabelPair m_xUserName;
    int m_iIndex = 0;
    std::string m_sPositionLabel;
    std::string m_sIdleLabel;
};
