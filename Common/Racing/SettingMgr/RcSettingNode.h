#pragma once
// The base of every node of the tunable-settings tree: its element tag ("SETTING", "GROUP", "ROOT") and
// its reference count. A node made by Clone deletes itself at its last Release; any other node belongs
// to whoever made it (the settings manager's root and prototypes). Main thread only.

#include <cstddef>
#include <string>
#include <string_view>

class RcSettingNode
{
public:
    static constexpr std::size_t TAG_LENGTH = 31; // longer tags are cut

    RcSettingNode(const RcSettingNode&) = delete;
    RcSettingNode& operator=(const RcSettingNode&) = delete;
    virtual ~RcSettingNode();

    virtual void AddRef() { ++m_iRefCount; }
    // A new node of the same class with this node's tag; its one reference deletes it when released.
    virtual RcSettingNode* Clone() const;
    // Copies the tag only.
    virtual void CopyFrom(const RcSettingNode& oOther);
    virtual void Release();
    // A new, empty node of the concrete class, with one reference.
    virtual RcSettingNode* CreateInstance() const = 0;

    const std::string& GetTag() const { return m_sTag; }
    int GetRefCount() const { return m_iRefCount; }
    bool IsReleaseDeletes() const { return m_bReleaseDeletes; }

protected:
    explicit RcSettingNode(std::string_view sTag);

private:
    std::string m_sTag;
    int m_iRefCount = 1;
    bool m_bReleaseDeletes = false;
};
