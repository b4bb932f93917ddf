#pragma once
// A file root of the tunable-settings tree: a group that stands for one settings file, kept under the
// engine virtual path it writes to. Held by its parent group like any other group; asked to write by the
// tuning menu's write key, on the main thread.

#include "Common/Racing/SettingMgr/RcSettingGroup.h"

class RcSettingFile : public RcSettingGroup
{
public:
    static constexpr std::size_t PATH_LENGTH = 127; // longer paths are cut

    RcSettingFile() : RcSettingGroup("ROOT", E_SETTING_KIND_ROOT) {}

    RcSettingNode* CreateInstance() const override { return new RcSettingFile(); }
    // Writes the subtree to the file at the path, atomically: an XML declaration, then the "ROOT" element
    // with the elements of the children. A file that cannot be made is reported and nothing is written.
    // Gives null: a file root stands in no other element, so the document passed in is left alone.
    rapidxml::xml_node<char>* Write(rapidxml::xml_document<char>& oDocument) const override;

    const std::string& GetPath() const { return m_sPath; }
    void SetPath(std::string_view sPath) { m_sPath = sPath.substr(0, PATH_LENGTH); }

private:
    std::string PrintDocument() const;

    std::string m_sPath;
};
