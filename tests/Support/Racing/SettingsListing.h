#pragma once
// The settings below one group of the settings tree, as the tuning menu lists them: their paths below the
// group ("Offset.x"), depth first in tree order, which is the order they were declared in.

#include "Common/Racing/SettingMgr/RcSettingMgr.h"

#include <string>
#include <string_view>
#include <vector>

// Empty when the group does not exist.
std::vector<std::string> ListSettings(const RcSettingMgr& oSettings, std::string_view sGroup);
