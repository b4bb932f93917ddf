#pragma once
// A text checked against its checked-in golden file, named from the game's tests folder (tests/Sources);
// with GW_UPDATE_GOLDEN=1 set the golden is written anew instead, and its diff is then reviewed. Tests that
// use one also check the golden's key lines directly, so that a golden regenerated without a look still
// fails on what matters.

#include <string>

void ExpectGolden(const std::string& sText, const char* szGolden);
