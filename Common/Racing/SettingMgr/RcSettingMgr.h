#pragma once
// The tunable-settings manager: the tree of settings under the root group "Settings", the tables from id
// to setting and to group, one prototype node per element tag, and the in-game tuning menu's state. One
// object, made by the game's manager start-up and reached through g_pRcSettingMgr; main thread only
// (components declare and listen when they start; the game's frame hook runs the tuning menu).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RcSettingGroup;
class RcSettingItem;
class RcSettingMenuKeys;
class RcSettingValue;
class SettingListener;

class RcSettingMgr
{
public:
    static constexpr std::size_t FULL_NAME_LENGTH = 511; // longer full names are cut

    // The new manager is g_pRcSettingMgr until it goes (or until Destroy).
    RcSettingMgr();
    RcSettingMgr(const RcSettingMgr&) = delete;
    RcSettingMgr& operator=(const RcSettingMgr&) = delete;
    ~RcSettingMgr();

    // Makes the root group "Settings" (collapsed) unless it exists, then the prototypes; returns 0.
    int CreateRoot();
    // One prototype per tag, "SETTING", "GROUP" and "ROOT"; a tag that has one already keeps it.
    void RegisterNodeTypes();
    // Deletes g_pRcSettingMgr with its whole tree and clears it: 0, or CV_E_FAILED when there is none.
    static int Destroy();

    // Makes the groups of every dotted prefix that has none, then the setting, with the default stored
    // through the type's format (no value for other types; no clamping). Null, changing nothing, when a
    // setting of that name exists: its value, step and range stay.
    RcSettingValue* DeclareSetting(std::string_view sFullName, int iType, float fDefault, float fStep,
                                   float fMin, float fMax);
    // Makes a node of the tag's class under the group of that full name (the root when empty or unknown)
    // and enters it in its table. The existing setting when one has the new node's id; null without a
    // root or a prototype of the tag.
    RcSettingItem* CreateNode(std::string_view sParentFullName, std::string_view sNodeName,
                              std::string_view sTag);

    static std::uint32_t GetSettingId(std::string_view sFullName);
    RcSettingValue* FindSetting(std::uint32_t uId) const;
    RcSettingGroup* GetRoot() const { return m_pRoot.get(); }

    // Stores the listener in the setting's first empty slot; an unknown setting or a full one stores nothing.
    void AddListener(std::string_view sFullName, SettingListener* pListener);
    void AddListenerById(std::uint32_t uId, SettingListener* pListener);
    // Takes the listener out of every slot of every setting.
    void RemoveListener(SettingListener* pListener);

    // The value text read as a number (0.0 for an unknown setting).
    float GetFloat(std::string_view sFullName) const;
    float GetFloatById(std::uint32_t uId) const;
    // The value text's leading decimal integer (0 for an unknown setting; 0.500000 gives 0).
    int GetInt(std::string_view sFullName) const;
    int GetIntById(std::uint32_t uId) const;
    // Stores the value formatted with "%f" (six decimals), unclamped; an unknown setting is left alone.
    void SetFloat(std::string_view sFullName, float fValue);
    void SetFloatById(std::uint32_t uId, float fValue);
    // Stores the value formatted with "%d", unclamped; an unknown setting is left alone.
    void SetInt(std::string_view sFullName, int iValue);
    void SetIntById(std::uint32_t uId, int iValue);

    // The per-frame tuning menu of g_pRcSettingMgr: reads the menu keys, shows or hides the menu, writes
    // the files below the root on the write key, draws the lines of the expanded tree with the selected
    // line kept on screen, applies the line keys to the selected line and moves the selection, with key
    // repeat. Nothing happens without a manager or a root.
    static void UpdateTuningMenu();

    bool IsTuningMenuVisible() const { return m_bMenuVisible; }
    // The selected line among the lines of the expanded tree, the root's line being 0.
    int GetSelectedLine() const { return m_iSelectedLine; }
    void SetSelectedLine(int iLine) { m_iSelectedLine = iLine; }
    // Seconds the up and down repeat keys have been held, less the repeats already made.
    float GetUpRepeatTimer() const { return m_fUpRepeatTimer; }
    float GetDownRepeatTimer() const { return m_fDownRepeatTimer; }

private:
    void RunTuningMenu(RcSettingMenuKeys& oKeys);
    void WriteFiles() const;
    // Lines the selection moves by the repeat of a held key, from its timer.
    static int RepeatMoves(bool bHeld, float& fTimer);
    void MoveSelection(long long lLines, int iLineCount);

    void DeclareGroups(std::string_view sFullName);
    void SetDefault(const RcSettingValue& oSetting, float fDefault);
    RcSettingGroup* FindParentGroup(std::string_view sParentFullName) const;
    std::string BuildFullName(const RcSettingItem& oParent, std::string_view sName) const;
    const RcSettingItem* FindPrototype(std::string_view sTag) const;
    void EnterNode(RcSettingItem& oNode);

    std::unique_ptr<RcSettingGroup> m_pRoot;
    std::vector<std::unique_ptr<RcSettingItem>> m_vPrototypes; // one per tag
    std::map<std::uint32_t, RcSettingValue*> m_xSettings;      // nodes held by the tree
    std::map<std::uint32_t, RcSettingGroup*> m_xGroups; // groups made by declarations, held by the tree
    bool m_bMenuVisible = false;
    int m_iSelectedLine = 0;
    float m_fUpRepeatTimer = 0.0f;   // seconds
    float m_fDownRepeatTimer = 0.0f; // seconds
};

extern RcSettingMgr* g_pRcSettingMgr;
