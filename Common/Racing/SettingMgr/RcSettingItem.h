#pragma once
// A named node of the tunable-settings tree: a setting, a group or a file root. Its id is the CRC-32 of
// its dotted full name; the group it hangs under holds it. The base answers as a leaf: no children.
// Each kind draws its own tuning-menu line and writes its own XML element. Main thread only.

#include "Common/Racing/SettingMgr/RcSettingNode.h"

#include <cstdint>

namespace rapidxml
{
template <class Ch> class xml_node;
template <class Ch> class xml_document;
} // namespace rapidxml

class RcSettingMenuKeys;

class RcSettingItem : public RcSettingNode
{
public:
    enum Kind
    {
        E_SETTING_KIND_SETTING = 1,
        E_SETTING_KIND_GROUP = 2,
        E_SETTING_KIND_ROOT = 3
    };
    static constexpr std::size_t NAME_LENGTH = 31; // longer names are cut
    // The tuning menu shows this many lines, one per row, from row 0 at the top.
    static constexpr int MENU_ROW_COUNT = 20;

    // Draws this node's line of the tuning menu at the row (when the row is on screen), then counts the
    // line: index and row go up by one. The line whose index is the selected line acts on the keys and
    // spends them. Groups go on with their children one level deeper when they are expanded.
    virtual void DrawDebugLine(int& iDepth, int& iRow, int& iIndex, int& iSelectedLine,
                               RcSettingMenuKeys& oKeys) = 0;
    virtual bool IsSetting() const { return true; }
    virtual RcSettingItem* GetChild(int /*iIndex*/) const { return nullptr; }
    virtual int GetChildCount() const { return 0; }
    virtual bool AddChild(RcSettingItem* /*pItem*/) { return false; }
    virtual bool RemoveChild(RcSettingItem* /*pItem*/) { return false; }
    // The node at a dotted path below this one ("Grip.Front"), or null.
    virtual RcSettingItem* FindChild(std::string_view /*sPath*/) const { return nullptr; }
    // Reads the attribute "name" into the name (cut to 31 characters). An element without it is reported
    // and refused: false, nothing changed.
    virtual bool ReadAttributes(const rapidxml::xml_node<char>& oElement);
    // This node's XML element, made in the document's pool (the document frees it), or null when the node
    // stands for no element there.
    virtual rapidxml::xml_node<char>* Write(rapidxml::xml_document<char>& oDocument) const = 0;

    const std::string& GetName() const { return m_sName; }
    void SetName(std::string_view sName) { m_sName = sName.substr(0, NAME_LENGTH); }
    std::uint32_t GetId() const { return m_uId; }
    void SetId(std::uint32_t uId) { m_uId = uId; }
    int GetKind() const { return m_iKind; }
    // The group that holds this node; null for the root.
    RcSettingItem* GetParent() const { return m_pParent; }
    void SetParent(RcSettingItem* pParent) { m_pParent = pParent; }

protected:
    RcSettingItem(std::string_view sTag, int iKind) : RcSettingNode(sTag), m_iKind(iKind) {}

    // Prints the text at (depth x 32, row x 20) when the row is on screen, then counts the line.
    static void DrawMenuLine(int iDepth, int& iRow, int& iIndex, const std::string& sText);
    // An element named by the tag, with the attribute "name".
    rapidxml::xml_node<char>* NewElement(rapidxml::xml_document<char>& oDocument) const;
    // The value is copied into the document's pool: the printer reads it after the text is gone.
    static void AppendAttribute(rapidxml::xml_document<char>& oDocument, rapidxml::xml_node<char>& oElement,
                                const char* szName, std::string_view sValue);
    // False when the element has no such attribute.
    static bool ReadAttribute(const rapidxml::xml_node<char>& oElement, const char* szName,
                              std::string& sOut);

private:
    std::string m_sName;
    std::uint32_t m_uId = 0;
    int m_iKind;
    RcSettingItem* m_pParent = nullptr;
};
