/*
 * Keeps the menu descriptions, the stack of open menus, the input handler, the sound slots and the
 * cursor. LoadMenus fills the descriptions, OpenMenu pushes a menu found among them, and
 * selection, actions and input then work on the top of the stack, which holds a name and an item
 * index. Menu input stands aside while the menus are hidden, a handler is set or a message box is
 * up. Reset clears the state of play but keeps the loaded descriptions.
 */
#include "Corvane/Qel/QelGuiManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/LuaDataFile.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/LuaTableReader.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Graphics/HudPanel.h"
#include "Corvane/Graphics/SkinsetManager.h"
#include "Corvane/Input/InputEvent.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiInputHandler.h"
#include "Platform/LuaPlus/LuaTableIterator.h"

namespace Corvane
{

namespace
{

bool IsSlot(int iSlot)
{
    return iSlot >= 0 && iSlot < QelGuiManager::s_iSoundCount;
}

bool IsMenuEvent(int iEvent)
{
    return Input::InputManager::GetInstance().GetEventState(iEvent, Input::InputManager::s_iAnyPlayer) != 0;
}

// An item table: Text required, Action optional, nothing else.
bool ReadItem(const LuaPlus::LuaObject& oItem, QelMenuItem& oOut)
{
    // An unknown field refuses the item, so a misspelt "Action" is an error and not an item that
    // silently does nothing.
    if (!Core::LuaTableReader::HasOnlyFields(oItem, {"Text", "Action"}))
    {
        return false;
    }
    const LuaPlus::LuaObject oText = oItem["Text"];
    const LuaPlus::LuaObject oAction = oItem["Action"];
    if (!CV_TEST(oText.IsString()) || !CV_TEST(oAction.IsNil() || oAction.IsString()))
    {
        return false;
    }
    oOut.m_sText = oText.GetString();
    oOut.m_sAction = oAction.IsString() ? oAction.GetString() : "";
    return true;
}

bool ReadMenu(const LuaPlus::LuaObject& oMenu, std::vector<QelMenuItem>& vOut)
{
    return Core::LuaTableReader::ReadEntries(oMenu,
                                             [&vOut](const LuaPlus::LuaObject& oItem)
                                             {
                                                 // The item is added first and filled in place, so a
                                                 // refused one stays behind half filled. That is in
                                                 // the local map of LoadMenus, not in the live menus.
                                                 vOut.emplace_back();
                                                 return ReadItem(oItem, vOut.back());
                                             });
}

// Every global of the file is a menu named after it.
bool ReadMenus(const LuaPlus::LuaObject& oFile, std::map<std::string, std::vector<QelMenuItem>>& oOut)
{
    for (LuaPlus::LuaTableIterator it(oFile); it; it.Next())
    {
        // The key's type is tested before GetString is called on it. The first bad menu ends the
        // loop and refuses the whole file.
        if (!CV_TEST(it.GetKey().IsString()) || !ReadMenu(it.GetValue(), oOut[it.GetKey().GetString()]))
        {
            return false;
        }
    }
    return true;
}

} // namespace

QelGuiManager& QelGuiManager::GetInstance()
{
    static QelGuiManager s_oManager;
    return s_oManager;
}

// Reads into a local map and replaces the live one only on success, so a failed load leaves the
// former menus usable.
int QelGuiManager::LoadMenus(const Core::VirtualPath& oPath)
{
    std::map<std::string, std::vector<QelMenuItem>> oMenus;
    if (const int iResult = Core::LuaDataFile::ReadTable(
            oPath, "menus", [&oMenus](const LuaPlus::LuaObject& oFile) { return ReadMenus(oFile, oMenus); }))
    {
        return iResult;
    }
    // Open menus refer to the map by name and index, so they outlive the exchange, but a pointer
    // FindMenu gave out earlier does not.
    m_oMenus = std::move(oMenus);
    return 0;
}

const std::vector<QelMenuItem>* QelGuiManager::FindMenu(const std::string& sName) const
{
    const auto it = m_oMenus.find(sName);
    return it != m_oMenus.end() ? &it->second : nullptr;
}

int QelGuiManager::OpenMenu(const std::string& sName)
{
    if (!CV_TEST(FindMenu(sName) != nullptr))
    {
        return CV_E_FAILED;
    }
    // Opening the current menu again succeeds and keeps its selected item. Only the top is
    // compared: opening A, B and A again gives three entries, the last one starting at item 0.
    if (GetCurrentMenu() != sName)
    {
        m_vOpenMenus.push_back(OpenMenuEntry{sName, 0});
    }
    return 0;
}

void QelGuiManager::CloseMenu()
{
    m_vOpenMenus.clear();
}

void QelGuiManager::CloseTopMenu()
{
    if (!m_vOpenMenus.empty())
    {
        m_vOpenMenus.pop_back();
    }
}

// With a menu open, the reference is into the top entry of the stack and must not be kept across
// opening or closing a menu.
const std::string& QelGuiManager::GetCurrentMenu() const
{
    static const std::string s_sNone;
    return m_vOpenMenus.empty() ? s_sNone : m_vOpenMenus.back().m_sName;
}

// An index out of range is ignored, not clamped: in a menu of 3 items, asking for -1 or 3 changes
// nothing.
void QelGuiManager::SelectItem(int iItem)
{
    const std::vector<QelMenuItem>* pItems = FindMenu(GetCurrentMenu());
    if (pItems && iItem >= 0 && iItem < static_cast<int>(pItems->size()))
    {
        m_vOpenMenus.back().m_iItem = iItem;
    }
}

const std::string& QelGuiManager::GetCurrentItemAction() const
{
    static const std::string s_sNone;
    const std::vector<QelMenuItem>* pItems = FindMenu(GetCurrentMenu());
    const int iItem = GetCurrentItem();
    // The index is tested again because a later LoadMenus may have left the open menu with fewer
    // items.
    const bool bItem = pItems && iItem >= 0 && iItem < static_cast<int>(pItems->size());
    return bItem ? (*pItems)[iItem].m_sAction : s_sNone;
}

// The action is copied before it runs: it may open or close menus.
void QelGuiManager::UpdateMenuInput()
{
    if (m_vOpenMenus.empty() || m_bMenuHidden || m_pInputHandler != nullptr ||
        Game::MessageBoxManager::GetInstance().IsAMessageBoxPoped())
    {
        return;
    }
    const int iItem = GetCurrentItem();
    // One action a frame: a move comes before validate, and validate before cancel.
    if (IsMenuEvent(Input::E_INPUT_EVENT_UP) || IsMenuEvent(Input::E_INPUT_EVENT_DOWN))
    {
        // Down wins when both events are on. At item 0, up asks for -1, which SelectItem ignores,
        // so the selection does not wrap round and the move sound stays silent.
        SelectItem(iItem + (IsMenuEvent(Input::E_INPUT_EVENT_DOWN) ? 1 : -1));
        if (GetCurrentItem() != iItem)
        {
            PlaySound(s_iMoveSound);
        }
    }
    else if (IsMenuEvent(Input::E_INPUT_EVENT_VALIDATE))
    {
        const std::string sAction = GetCurrentItemAction();
        // An item without an action still gives the sound.
        PlaySound(s_iValidateSound);
        if (Core::LuaScript* pScript = Core::LuaScript::GetInstance(); pScript && !sAction.empty())
        {
            pScript->DoString(sAction.c_str(), "=menu");
        }
    }
    else if (IsMenuEvent(Input::E_INPUT_EVENT_CANCEL) && m_vOpenMenus.size() > 1)
    {
        CloseTopMenu();
        PlaySound(s_iBackSound);
    }
}

// A null sound empties the slot; a slot out of range is ignored.
void QelGuiManager::SetSound(int iSlot, const Core::StrongPtr<Audio::Sound>& pSound)
{
    if (IsSlot(iSlot))
    {
        m_aSounds[iSlot] = pSound;
    }
}

Audio::Sound* QelGuiManager::GetSound(int iSlot) const
{
    return IsSlot(iSlot) ? m_aSounds[iSlot].Get() : nullptr;
}

// An empty or invalid slot plays nothing and leaves no line in the GUI log.
void QelGuiManager::PlaySound(int iSlot)
{
    if (Audio::Sound* pSound = GetSound(iSlot))
    {
        pSound->Play();
        if (Core::GuiLog::IsOn())
        {
            Core::GuiLog::GetInstance().Add("sound", Core::GuiLog::Quoted(pSound->GetPath()));
        }
    }
}

// The handler may take itself out while it runs.
void QelGuiManager::UpdateInputHandler()
{
    if (QelGuiInputHandler* pHandler = m_pInputHandler)
    {
        pHandler->UpdateInput();
    }
}

bool QelGuiManager::IsValidateInput()
{
    return Input::InputManager::GetInstance().GetEventState(Input::E_INPUT_EVENT_VALIDATE,
                                                            Input::InputManager::s_iAnyPlayer) != 0;
}

// Makes a panel that shows one skin of a skinset and adds it to the parent. A null parent, a
// skinset that does not load or an unknown skin gives null and leaves the parent as it was.
Core::StrongPtr<Graphics::HudPanel> QelGuiManager::CreateHudPanel(Graphics::HudNode* pParent,
                                                                  std::string_view sSkin,
                                                                  const Graphics::HudNodeDesc& oDesc,
                                                                  const Core::VirtualPath& oSkinset) const
{
    Core::StrongPtr<Graphics::Skinset> pSkinset;
    if (!CV_TEST(pParent != nullptr) ||
        !CV_TEST(Graphics::GetSkinsetManager()->Load(oSkinset, pSkinset) == 0))
    {
        return nullptr;
    }
    const Math::Vector4* pRect = pSkinset->GetSkin(sSkin);
    if (!CV_TEST(pRect != nullptr))
    {
        return nullptr;
    }
    // The caller's description is copied, and the skin's texture and rectangle replace whatever it
    // held for them.
    Graphics::HudNodeDesc oPanelDesc = oDesc;
    oPanelDesc.m_xTexture = pSkinset->GetTexture();
    oPanelDesc.m_vTextureRect = *pRect;
    Core::StrongPtr<Graphics::HudPanel> pPanel(new Graphics::HudPanel());
    pPanel->Create(oPanelDesc);
    pParent->AddNode(pPanel);
    return pPanel;
}

Math::Vector3 QelGuiManager::GetCursorPos() const
{
    return Math::Vector3(m_oCursor.GetPosition().x, m_oCursor.GetPosition().y, 0.0f);
}

// Only x and y are kept, so GetCursorPos gives back a z of 0. The second argument has no effect.
void QelGuiManager::SetCursorPos(const Math::Vector3& vPosition, bool)
{
    m_bCursorUsed = true;
    m_oCursor.SetPosition(Math::Vector2(vPosition.x, vPosition.y));
}

// Finds the cursor node by name in the list for all views, or makes it on the first call, so
// repeated calls give the same node until Reset removes it.
Graphics::HudNode* QelGuiManager::GetCursorNode()
{
    m_bCursorUsed = true;
    Graphics::HudItemList* pList = QelGameContext::GetInstance().GetHudItemList(-1);
    if (Graphics::HudNode* pNode = pList->GetRoot()->GetChild("CURSOR", false))
    {
        return pNode;
    }
    Core::StrongPtr<Graphics::HudNode> pNode(new Graphics::HudNode(Core::StringId("CURSOR")));
    pNode->SetDepth(-1000);
    pNode->SetSize(Math::V_VECTOR2_2);
    pNode->SetPivots(0, 0);
    pList->AddNode(pNode);
    // The list holds the node from here on, as the local reference ends with the return.
    return pNode.Get();
}

void QelGuiManager::Reset()
{
    // The handler belongs to the game, so it is forgotten here and not destroyed.
    m_pInputHandler = nullptr;
    m_oCursor.Reset();
    m_bCursorUsed = false;
    Graphics::HudItemList* pList = QelGameContext::GetInstance().GetHudItemList(-1);
    // Looked up directly because GetCursorNode would create a missing node and mark the cursor as
    // used again.
    if (Graphics::HudNode* pCursorNode = pList->GetRoot()->GetChild("CURSOR", false))
    {
        pList->RemoveNode(pCursorNode);
    }
    CloseMenu();
    m_bMenuHidden = false;
    m_bInGameMenuBlocked = false;
    for (Core::StrongPtr<Audio::Sound>& pSound : m_aSounds)
    {
        // Lets go of this manager's reference to the sound; the slot then stays silent until
        // SetSound fills it.
        pSound = nullptr;
    }
}

} // namespace Corvane
