#pragma once
// The least of the sample data with which the game starts, for tests that run it on a data folder of their
// own: the profile's notice screens, the leaderboard screen with its font, the texts of a language, and the
// race manager's tuning tables with the textures they name.

#include "tests/Support/TempFolder.h"

void CopyStartUpData(const Corvane::Core::Testing::TempFolder& oData);
