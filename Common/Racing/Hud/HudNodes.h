#pragma once
// What the HUD's builders share: making a Flash renderer from a description, finding a movie's symbols by
// kind, the localised text of a key, the node operations that skip a node that was not built, and the
// session the HUD follows. Free functions; main thread.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudNodeDesc.h"

#include <cstdint>
#include <string>
#include <string_view>

class RcRace;

namespace Corvane::Graphics
{
class HudNode;
class HudTextLabel;
} // namespace Corvane::Graphics

namespace HudNodes
{

// Loads the movie into the description: 0, or the load's code.
int LoadMovie(const char* szPath, Corvane::Graphics::HudNodeDesc& oDesc);
// A new renderer created from the description in pOut: 0, or the creation's code (pOut unchanged).
int CreateRenderer(const Corvane::Graphics::HudNodeDesc& oDesc,
                   Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer>& pOut);
// The movie loaded into the description, a renderer made from it in pOut and hung under the parent: 0;
// CV_E_FAILED for a null parent; the load's or the creation's code.
int CreateMovieUnder(const char* szPath, Corvane::Graphics::HudNodeDesc oDesc,
                     Corvane::Graphics::HudNode* pParent,
                     Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer>& pOut);
// The renderer's symbol of that name when it is a movie, or a text label; null otherwise (also for a null
// renderer).
Corvane::Graphics::FlashRenderer* FindMovie(const Corvane::Graphics::FlashRenderer* pRenderer,
                                            std::string_view sName);
Corvane::Graphics::HudTextLabel* FindLabel(const Corvane::Graphics::FlashRenderer* pRenderer,
                                           std::string_view sName);
// The localised text of a key of the game's key table; empty for a key it lacks.
const std::u16string& GetText(const char* szKey);
// The text id of a key; -1 for a key the table lacks.
int GetTextId(const char* szKey);
// The text id of a track's name: the keys TRACKS_NAME_TYPE_1, _2 ... follow one another in the key table,
// one per track index from 0; -1 when the table lacks them.
int GetTrackTextId(std::uint32_t uTrack);

// Each does nothing for a null node.
void SetVisible(Corvane::Graphics::HudNode* pNode, bool bVisible);
void SetText(Corvane::Graphics::HudTextLabel* pLabel, const std::u16string& sText);
void PlayThenPause(Corvane::Graphics::FlashRenderer* pRenderer, const char* szFrom, const char* szTo = "");
void Stop(Corvane::Graphics::FlashRenderer* pRenderer);
void AutoPlay(Corvane::Graphics::FlashRenderer* pRenderer, std::string_view sLabel);

// The race manager's current race; null without a race manager or a race.
RcRace* CurrentRace();
// The race manager's race mode; 0 without a race manager.
int RaceMode();
// The race manager's session type; 0 without a race manager.
int SessionType();
bool IsInNetworkSession();
// A player's name as text that shows as it is: no glyph, no format.
std::u16string PlainName(const std::u16string& sName);

} // namespace HudNodes
