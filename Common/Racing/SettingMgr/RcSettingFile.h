#pragma once
// A file root of the tunable-settings tree: a group that stands for one settings file, kept under the
// engine virtual path it writes to. Held by its parent group like any other group.

#include "Common/Racing/SettingMgr/RcSettingGroup.h"

class RcSettingFile : public RcSettingGroup
{
public:
    static constexpr std::size_t PATH_LENGTH = 127; // longer paths are cut

    RcSettingFile() : RcSettingGroup("ROOT", E_SETTING_KIND_ROOT) {}

    RcSettingNode* CreateInstance() const override { return new RcSettingFile(); }

    const std::string& GetPath() const { return m_sPath; }
    void SetPath(std::string_view sPath) { m_sPath = sPath.substr(0, PATH_LENGTH); }

private:
    std::string m_sPath;
};
