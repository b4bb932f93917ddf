#pragma once
// What the options' process tests read back from a run: a line of a screens dump, and the user settings file
// the video page kept.

#include "tests/Support/TempFolder.h"

#include <string>

// The line of the dump that starts so, without its line break; empty when there is none.
std::string DumpLine(const std::string& sDump, const std::string& sStart);

// The tests' sample user settings: 1280x720 at 60 Hz windowed with VSync, ambient occlusion on, medium
// shadows, the language, a user's table with a quoted nickname and another table.
extern const char* const g_szSampleUserSettings;

// Checks the profile's user settings file after a run kept 1024x768 at 60 Hz, windowed, with ambient
// occlusion off, on the sample settings: the mode and the switch written, VSync, the shadows, the gamma, the
// language and the user's table kept, the other table dropped.
void ExpectKeptVideoSettings(const Corvane::Core::Testing::TempFolder& oProfile);
