/*
 * Keeps the tunable settings as a tree of cloned nodes and finds them by the hash of their dotted
 * full names. DeclareSetting makes the missing groups, then the setting, and each new node is
 * entered in an id table that merely points into the tree. Access by name goes through the id to
 * FindSetting, and values are stored as text. CreateRoot has to come before declarations, since
 * without a root no node is made. In each frame UpdateTuningMenu reads the keys, walks the tree to
 * draw and edit it, then moves the selection within the lines the walk counted.
 */
#include "Common/Racing/SettingMgr/RcSettingMgr.h"

#include "Common/Racing/SettingMgr/RcSettingFile.h"
#include "Common/Racing/SettingMgr/RcSettingGroup.h"
#include "Common/Racing/SettingMgr/RcSettingMenuKeys.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Corvane/Core/Crc32StringCompute.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Qel/QelGameContext.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <utility>

RcSettingMgr* g_pRcSettingMgr = nullptr;

namespace
{

constexpr const char* ROOT_NAME = "Settings";
// A held key moves the selection again once it has been held this long, then once per interval.
constexpr float REPEAT_DELAY = 0.55f;    // seconds
// One interval below the delay, so that passing the delay gives a first move at once instead of
// none.
constexpr float REPEAT_BASE = 0.5f;      // seconds
constexpr float REPEAT_INTERVAL = 0.05f; // seconds

} // namespace

RcSettingMgr::RcSettingMgr()
{
    g_pRcSettingMgr = this;
}

RcSettingMgr::~RcSettingMgr()
{
    // The id tables hold plain pointers to nodes held by the tree, so from here on they must not
    // be used for lookups.
    m_pRoot.reset();
    m_xSettings.clear();
    m_xGroups.clear();
    m_vPrototypes.clear();
    // A manager constructed later has taken the global over, and Destroy clears it before
    // deleting; in both cases it is left alone.
    if (g_pRcSettingMgr == this)
    {
        g_pRcSettingMgr = nullptr;
    }
}

int RcSettingMgr::CreateRoot()
{
    // A second root would orphan the tree the tables point into.
    if (!m_pRoot)
    {
        m_pRoot = std::make_unique<RcSettingGroup>();
        m_pRoot->SetName(ROOT_NAME);
        m_pRoot->SetCollapsed(true);
    }
    RegisterNodeTypes();
    return 0;
}

void RcSettingMgr::RegisterNodeTypes()
{
    // A node whose tag already has a prototype stays in the array and is freed with it.
    std::unique_ptr<RcSettingItem> aNodes[] = {std::make_unique<RcSettingValue>(),
                                               std::make_unique<RcSettingGroup>(),
                                               std::make_unique<RcSettingFile>()};
    for (std::unique_ptr<RcSettingItem>& pNode : aNodes)
    {
        if (!FindPrototype(pNode->GetTag()))
        {
            m_vPrototypes.push_back(std::move(pNode));
        }
    }
}

int RcSettingMgr::Destroy()
{
    if (!g_pRcSettingMgr)
    {
        return CV_E_FAILED;
    }
    // The global is null before the destructor runs, so code reached during the teardown finds no
    // manager.
    delete std::exchange(g_pRcSettingMgr, nullptr);
    return 0;
}

// Splits the name at its last dot: "Car.Grip.Front" first gets the groups "Car" and "Car.Grip",
// then the node "Front" under "Car.Grip". A name without a dot hangs under the root.
RcSettingValue* RcSettingMgr::DeclareSetting(std::string_view sFullName, int iType, float fDefault,
                                             float fStep, float fMin, float fMax)
{
    if (m_xSettings.contains(GetSettingId(sFullName)))
    {
        return nullptr;
    }
    DeclareGroups(sFullName);
    const std::size_t uLastDot = sFullName.rfind('.');
    const bool bHasParent = uLastDot != std::string_view::npos;
    // The cast passes a null on, so a missing root or prototype ends in the check below.
    RcSettingValue* pSetting = dynamic_cast<RcSettingValue*>(
        CreateNode(bHasParent ? sFullName.substr(0, uLastDot) : std::string_view(),
                   bHasParent ? sFullName.substr(uLastDot + 1) : sFullName, "SETTING"));
    if (!pSetting)
    {
        return nullptr;
    }
    pSetting->SetType(iType);
    pSetting->SetStep(fStep);
    pSetting->SetMin(fMin);
    pSetting->SetMax(fMax);
    // Needs the type stored above, which decides between float and int text.
    SetDefault(*pSetting, fDefault);
    return pSetting;
}

// Goes through the dots from left to right, so a parent exists before its child is made. The part
// after the last dot is the setting's own name and gets no group.
void RcSettingMgr::DeclareGroups(std::string_view sFullName)
{
    std::size_t uSegmentStart = 0;
    for (std::size_t uDot = sFullName.find('.'); uDot != std::string_view::npos;
         uDot = sFullName.find('.', uDot + 1))
    {
        if (!m_xGroups.contains(GetSettingId(sFullName.substr(0, uDot))))
        {
            // The segment starts one past the previous dot, so the parent's name ends one
            // character earlier. At the second dot of "Car.Grip.Front" the start is 4: the parent
            // is the first 3 characters, "Car", and the segment is "Grip".
            const std::string_view sParent = uSegmentStart ? sFullName.substr(0, uSegmentStart - 1) : "";
            CreateNode(sParent, sFullName.substr(uSegmentStart, uDot - uSegmentStart), "GROUP");
        }
        uSegmentStart = uDot + 1;
    }
}

void RcSettingMgr::SetDefault(const RcSettingValue& oSetting, float fDefault)
{
    if (oSetting.GetType() == RcSettingValue::E_SETTING_TYPE_FLOAT)
    {
        SetFloatById(oSetting.GetId(), fDefault);
    }
    else if (oSetting.GetType() == RcSettingValue::E_SETTING_TYPE_INT)
    {
        // Truncated toward zero: a default of 2.9 is stored as "2".
        SetIntById(oSetting.GetId(), RcSettingValue::TruncateToInt(fDefault));
    }
}

// The id is made from the place where the node really hangs, not from the parent name passed in.
// "Front" under an unknown "Grip" lands below the root and gets the id of "Front", not of
// "Grip.Front".
RcSettingItem* RcSettingMgr::CreateNode(std::string_view sParentFullName, std::string_view sNodeName,
                                        std::string_view sTag)
{
    if (!m_pRoot)
    {
        return nullptr;
    }
    // A cut name no longer gives the id of the name it was declared with: the node is unreachable by it.
    CV_TEST(sNodeName.size() <= RcSettingItem::NAME_LENGTH);
    RcSettingGroup* pParent = FindParentGroup(sParentFullName);
    const std::string sFullName = BuildFullName(*pParent, sNodeName.substr(0, RcSettingItem::NAME_LENGTH));
    const std::uint32_t uId = GetSettingId(sFullName);
    // Only the settings table is asked here, whatever the tag; DeclareGroups looks in the group
    // table itself before it asks for a group.
    if (const auto it = m_xSettings.find(uId); it != m_xSettings.end())
    {
        return it->second;
    }
    const RcSettingItem* pPrototype = FindPrototype(sTag);
    if (!pPrototype)
    {
        return nullptr;
    }
    // A clone is of its prototype's class, an item.
    RcSettingItem* pNode = static_cast<RcSettingItem*>(pPrototype->Clone());
    pNode->SetId(uId);
    pNode->SetName(sNodeName);
    EnterNode(*pNode);
    pParent->AddChild(pNode);
    // BuildFullName climbs these links, so the children of this node get their full prefix only
    // once its parent is set.
    pNode->SetParent(pParent);
    return pNode;
}

// Falls back to the root, so the result is null only without a root; CreateNode relies on that and
// tests the root first.
RcSettingGroup* RcSettingMgr::FindParentGroup(std::string_view sParentFullName) const
{
    if (!sParentFullName.empty())
    {
        if (const auto it = m_xGroups.find(GetSettingId(sParentFullName)); it != m_xGroups.end())
        {
            return it->second;
        }
    }
    return m_pRoot.get();
}

// Puts each ancestor's name in front while climbing: "Front" becomes "Grip.Front", then
// "Car.Grip.Front".
std::string RcSettingMgr::BuildFullName(const RcSettingItem& oParent, std::string_view sName) const
{
    std::string sFullName(sName);
    // The root contributes nothing: full names start below it.
    for (const RcSettingItem* pAncestor = &oParent; pAncestor && pAncestor != m_pRoot.get();
         pAncestor = pAncestor->GetParent())
    {
        sFullName = pAncestor->GetName() + "." + sFullName;
    }
    CV_TEST(sFullName.size() <= FULL_NAME_LENGTH);
    sFullName.resize(std::min(sFullName.size(), FULL_NAME_LENGTH));
    return sFullName;
}

const RcSettingItem* RcSettingMgr::FindPrototype(std::string_view sTag) const
{
    for (const std::unique_ptr<RcSettingItem>& pPrototype : m_vPrototypes)
    {
        if (pPrototype->GetTag() == sTag)
        {
            return pPrototype.get();
        }
    }
    return nullptr;
}

// The node's class picks the table. A node entered under an id already present in that table
// replaces the entry.
void RcSettingMgr::EnterNode(RcSettingItem& oNode)
{
    if (RcSettingValue* pSetting = dynamic_cast<RcSettingValue*>(&oNode))
    {
        m_xSettings[oNode.GetId()] = pSetting;
    }
    else if (RcSettingGroup* pGroup = dynamic_cast<RcSettingGroup*>(&oNode))
    {
        m_xGroups[oNode.GetId()] = pGroup;
    }
}

// Lookups compare ids alone, so a caller can compute an id once and keep it for the ById calls.
std::uint32_t RcSettingMgr::GetSettingId(std::string_view sFullName)
{
    return Corvane::Core::Crc32StringCompute(sFullName);
}

RcSettingValue* RcSettingMgr::FindSetting(std::uint32_t uId) const
{
    const auto it = m_xSettings.find(uId);
    return it != m_xSettings.end() && it->second->IsSetting() ? it->second : nullptr;
}

void RcSettingMgr::AddListener(std::string_view sFullName, SettingListener* pListener)
{
    AddListenerById(GetSettingId(sFullName), pListener);
}

void RcSettingMgr::AddListenerById(std::uint32_t uId, SettingListener* pListener)
{
    if (RcSettingValue* pSetting = FindSetting(uId))
    {
        pSetting->AddListener(pListener);
    }
}

void RcSettingMgr::RemoveListener(SettingListener* pListener)
{
    // A listener's slots are not recorded anywhere, so the whole table is searched; removing one
    // that was never added changes nothing.
    for (const auto& [uId, pSetting] : m_xSettings)
    {
        pSetting->RemoveListener(pListener);
    }
}

float RcSettingMgr::GetFloat(std::string_view sFullName) const
{
    return GetFloatById(GetSettingId(sFullName));
}

float RcSettingMgr::GetFloatById(std::uint32_t uId) const
{
    const RcSettingValue* pSetting = FindSetting(uId);
    // An unknown setting looks like one holding 0; FindSetting tells them apart.
    return pSetting ? pSetting->GetFloatValue() : 0.0f;
}

int RcSettingMgr::GetInt(std::string_view sFullName) const
{
    return GetIntById(GetSettingId(sFullName));
}

int RcSettingMgr::GetIntById(std::uint32_t uId) const
{
    const RcSettingValue* pSetting = FindSetting(uId);
    return pSetting ? pSetting->GetIntValue() : 0;
}

void RcSettingMgr::SetFloat(std::string_view sFullName, float fValue)
{
    SetFloatById(GetSettingId(sFullName), fValue);
}

void RcSettingMgr::SetFloatById(std::uint32_t uId, float fValue)
{
    if (RcSettingValue* pSetting = FindSetting(uId))
    {
        // Goes to SetValueString directly, past the clamping of SetFloatValue. Listeners are told
        // even when the text stays the same.
        pSetting->SetValueString(RcSettingValue::FormatFloat(fValue));
    }
}

void RcSettingMgr::SetInt(std::string_view sFullName, int iValue)
{
    SetIntById(GetSettingId(sFullName), iValue);
}

void RcSettingMgr::SetIntById(std::uint32_t uId, int iValue)
{
    if (RcSettingValue* pSetting = FindSetting(uId))
    {
        pSetting->SetValueString(RcSettingValue::FormatInt(iValue));
    }
}

void RcSettingMgr::UpdateTuningMenu()
{
    if (!g_pRcSettingMgr || !g_pRcSettingMgr->m_pRoot)
    {
        return;
    }
    // A hidden menu heeds its toggle alone: its other keys (each asked of every player) are read only when
    // it shows.
    if (!g_pRcSettingMgr->m_bMenuVisible && !RcSettingMenuKeys::ReadToggle())
    {
        return;
    }
    // Reads the toggle again along with the rest, since RunTuningMenu does the actual showing and
    // hiding.
    RcSettingMenuKeys oKeys = RcSettingMenuKeys::ReadFromInput();
    g_pRcSettingMgr->RunTuningMenu(oKeys);
}

// The toggle comes first, so a menu draws in the frame that shows it and not in the one that hides
// it. The selection moves last because the line count is known only after the walk; the move is
// therefore seen in the next frame.
void RcSettingMgr::RunTuningMenu(RcSettingMenuKeys& oKeys)
{
    if (oKeys.m_bToggle)
    {
        m_bMenuVisible = !m_bMenuVisible;
    }
    if (!m_bMenuVisible)
    {
        return;
    }
    if (oKeys.m_bWrite)
    {
        WriteFiles();
    }
    // Past the last row, the window scrolls so that the selected line sits on the last row.
    const int iLastRow = RcSettingItem::MENU_ROW_COUNT - 1;
    int iRow = m_iSelectedLine > iLastRow ? iLastRow - m_iSelectedLine : 0;
    int iDepth = 0;
    int iLineCount = 0;
    m_pRoot->DrawDebugLine(iDepth, iRow, iLineCount, m_iSelectedLine, oKeys);

    // Both timers are updated each frame, held or not. The difference is taken in long long
    // because a single count can be as large as an int holds.
    long long lMoves = static_cast<long long>(RepeatMoves(oKeys.m_bDownHeld, m_fDownRepeatTimer)) -
                       RepeatMoves(oKeys.m_bUpHeld, m_fUpRepeatTimer);
    // A press moves one line at once; when both directions are pressed, up wins.
    if (oKeys.m_bUp)
    {
        --lMoves;
    }
    else if (oKeys.m_bDown)
    {
        ++lMoves;
    }
    MoveSelection(lMoves, iLineCount);
}

void RcSettingMgr::WriteFiles() const
{
    // Groups pass the request down; every file root below writes its own file. The elements the root
    // gives back are scratch, freed with the document.
    rapidxml::xml_document<char> oDocument;
    m_pRoot->Write(oDocument);
}

// Whole intervals above the base become moves and are taken off the timer, so the remainder
// carries over and the repeat rate does not hang on the frame rate. A timer of 0.63 gives 0.13 /
// 0.05, cut to 2 moves, and drops to 0.53; it must pass 0.55 again before the next move.
int RcSettingMgr::RepeatMoves(bool bHeld, float& fTimer)
{
    if (!bHeld)
    {
        fTimer = 0.0f;
        return 0;
    }
    fTimer += Corvane::QelGameContext::GetInstance().GetFrameTime();
    // Negated so that a NaN timer gives no moves either.
    if (!(fTimer > REPEAT_DELAY))
    {
        return 0;
    }
    const int iMoves = RcSettingValue::TruncateToInt((fTimer - REPEAT_BASE) / REPEAT_INTERVAL);
    fTimer -= static_cast<float>(iMoves) * REPEAT_INTERVAL;
    return iMoves;
}

void RcSettingMgr::MoveSelection(long long lLines, int iLineCount)
{
    // The root's line is always drawn, so there is at least one line.
    const long long lLine = static_cast<long long>(m_iSelectedLine) + lLines;
    // std::clamp needs a low bound no greater than the high one; the floor of 1 keeps the range at
    // 0 to 0 or wider.
    m_iSelectedLine = static_cast<int>(std::clamp<long long>(lLine, 0, std::max(iLineCount, 1) - 1));
}
