#pragma once
// The sample data the in-race HUD builds from, for the HUD's own tests: its Flash movies, fonts and sounds
// copied into a test's data folder (so that a test can change a file), and the English texts under a key
// table of the keys the HUD shows, in the order the game's table has them where the HUD counts on it (the
// track names follow one another). Texts are left loaded; Forget gives the key table up.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"

#include <filesystem>

namespace Corvane::Core::Testing
{
class TempFolder;
}

namespace HudData
{

void CopyInto(const Corvane::Core::Testing::TempFolder& oData, const std::filesystem::path& oSampleData);
void LoadTexts();
void Forget();
// The text id of a key of the test's key table; -1 for another.
int TextId(const char* szKey);
// A renderer of the movie, made as the HUD makes them, not in any tree; null when it does not load.
Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> LoadRenderer(const char* szMovie);

} // namespace HudData
