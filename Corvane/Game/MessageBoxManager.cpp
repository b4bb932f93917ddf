/*
 * Keeps a map of box descriptions read from Lua and a list of the boxes now open, whose last entry
 * is the one on top. The popping methods look up the name, settle the text ids and pick a screen,
 * then meet in Show, which appends the list entry. Update takes at most one answer per call for
 * the top entry. Entries refer to their screen by index, so the list and the screens have to
 * change together. Callbacks may call back into the manager, so single boxes leave the list before
 * their callbacks run or are released.
 */
#include "Corvane/Game/MessageBoxManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/LuaDataFile.h"
#include "Corvane/Core/LuaTableReader.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Input/InputManager.h"

#include <lua.hpp>

#include <algorithm>
#include <utility>

namespace Corvane::Game
{

namespace
{

// The box whose key and table are on top of the stack.
bool ReadMessageBox(lua_State* pState, std::map<std::string, MessageBoxDesc>& oBoxes)
{
    // The key must be a real string: lua_tolstring below would turn a number key into a string in
    // place, and that confuses the lua_next walk in ReadBoxes.
    if (!CV_TEST(lua_type(pState, -2) == LUA_TSTRING && lua_istable(pState, -1)))
    {
        return false;
    }
    MessageBoxDesc oDesc;
    if (!Core::LuaTableReader::ReadString(pState, -1, "Title", oDesc.m_sTitle) ||
        !Core::LuaTableReader::ReadString(pState, -1, "Prompt", oDesc.m_sPrompt))
    {
        return false;
    }
    // The name is copied with its length, so a zero byte inside it does not cut it short.
    std::size_t uSize = 0;
    const char* pName = lua_tolstring(pState, -2, &uSize);
    oBoxes[std::string(pName, uSize)] = std::move(oDesc);
    return true;
}

// The boxes of the description table at iTable.
bool ReadBoxes(lua_State* pState, int iTable, std::map<std::string, MessageBoxDesc>& oBoxes)
{
    // A nil key starts the walk. iTable has to be an absolute index, because the keys and values
    // pushed here would shift a relative one.
    lua_pushnil(pState);
    while (lua_next(pState, iTable) != 0)
    {
        if (!ReadMessageBox(pState, oBoxes))
        {
            // Leaving early drops both the key and the value, so the stack is as it was before the
            // walk.
            lua_pop(pState, 2);
            return false;
        }
        // Only the value goes; lua_next needs the key to find the next entry.
        lua_pop(pState, 1);
    }
    return true;
}

// The caller's id wins, and the box's own key is looked up only when none was given. With iGiven
// 12 the result is 12 whatever the key; with -1 and an empty key it stays -1.
int TextId(int iGiven, const std::string& sOwnKey)
{
    if (iGiven != MessageBoxManager::s_iNoText || sOwnKey.empty())
    {
        return iGiven;
    }
    return Core::LocaleManager::GetInstance().GetLocaId(Core::StringId(sOwnKey));
}

} // namespace

MessageBoxManager& MessageBoxManager::GetInstance()
{
    // Never destroyed: callbacks released at exit could otherwise reach managers already gone.
    static MessageBoxManager* s_pInstance = new MessageBoxManager();
    return *s_pInstance;
}

int MessageBoxManager::Load(const Core::VirtualPath& oPath)
{
    // The file is read into a local map, so a failure halfway through leaves m_oBoxes untouched.
    std::map<std::string, MessageBoxDesc> oBoxes;
    const int iResult = Core::LuaDataFile::Read(oPath, "message boxes",
                                                [&oBoxes](lua_State* pState, int iTable)
                                                { return ReadBoxes(pState, iTable, oBoxes); });
    if (!Core::LuaDataFile::CheckFound(iResult, oPath, "message boxes") || iResult != 0)
    {
        return CV_E_FAILED;
    }
    m_oBoxes = std::move(oBoxes);
    return 0;
}

const MessageBoxDesc* MessageBoxManager::FindBox(const std::string& sName) const
{
    const auto oFound = m_oBoxes.find(sName);
    return oFound == m_oBoxes.end() ? nullptr : &oFound->second;
}

int MessageBoxManager::PopMessageBox(const std::string& sName, int iPlayer, Callback pFirst, Callback pSecond)
{
    return PopMessageBox(sName, iPlayer, s_iNoText, s_iNoText, std::move(pFirst), std::move(pSecond));
}

int MessageBoxManager::PopMessageBox(const std::string& sName, int iPlayer, int iTitleText, int iPromptText,
                                     Callback pFirst, Callback pSecond)
{
    const MessageBoxDesc* pDesc = FindBox(sName);
    QelMessageBoxContainer* pScreen = pDesc ? FindFreeScreen() : nullptr;
    // The screen is searched for only once the description is found, and the || stops at the first
    // failed test, so an unknown name is not also reported as a lack of screens.
    if (!CV_TEST(pDesc != nullptr) || !CV_TEST(pScreen != nullptr))
    {
        return CV_E_FAILED;
    }
    Show(*pScreen,
         ShownMessageBox{
             sName, iPlayer, TextId(iTitleText, pDesc->m_sTitle), TextId(iPromptText, pDesc->m_sPrompt), {}},
         std::move(pFirst), std::move(pSecond));
    return 0;
}

int MessageBoxManager::PopMessageBox(const std::string& sName, int iPlayer, int iTitleText,
                                     const std::u16string& sPrompt, Callback pFirst, Callback pSecond)
{
    const MessageBoxDesc* pDesc = FindBox(sName);
    QelMessageBoxContainer* pScreen = pDesc ? FindFreeScreen() : nullptr;
    if (!CV_TEST(pDesc != nullptr) || !CV_TEST(pScreen != nullptr))
    {
        return CV_E_FAILED;
    }
    // The prompt id stays s_iNoText even when the description has a prompt key of its own, because
    // the written text takes its place.
    Show(*pScreen, ShownMessageBox{sName, iPlayer, TextId(iTitleText, pDesc->m_sTitle), s_iNoText, sPrompt},
         std::move(pFirst), std::move(pSecond));
    return 0;
}

int MessageBoxManager::PopMessageBox(int iSlot, const std::string& sName, int iDevice, Callback pFirst,
                                     Callback pSecond)
{
    const MessageBoxDesc* pDesc = FindBox(sName);
    // Both tests come before anything is closed, and GetScreen relies on the range test because it
    // indexes the array unchecked.
    if (!CV_TEST(pDesc != nullptr) || !CV_TEST(iSlot >= 0 && iSlot < s_iBoxCount))
    {
        return CV_E_FAILED;
    }
    // The old box must leave the list before Show adds the new one: with two entries for one
    // screen, HideMessageBox would find the older one first.
    HideMessageBox(iSlot);
    Show(*GetScreen(iSlot),
         ShownMessageBox{
             sName, iDevice, TextId(s_iNoText, pDesc->m_sTitle), TextId(s_iNoText, pDesc->m_sPrompt), {}},
         std::move(pFirst), std::move(pSecond));
    return 0;
}

void MessageBoxManager::Show(QelMessageBoxContainer& oScreen, ShownMessageBox oShown, Callback pFirst,
                             Callback pSecond)
{
    oScreen.Show(oShown.m_sName);
    if (Core::GuiLog::IsOn())
    {
        std::string sLine = Core::GuiLog::Quoted(oShown.m_sName) + " " + std::to_string(oShown.m_iPlayer);
        if (!oShown.m_sPrompt.empty())
        {
            sLine += " " + Core::GuiLog::Quoted(Core::Utf16ToUtf8(oShown.m_sPrompt));
        }
        Core::GuiLog::GetInstance().Add("pop", sLine);
    }
    // The history takes its copy first, since the next line moves oShown away.
    m_vHistory.push_back(oShown);
    m_vShown.push_back(OpenBox{std::move(oShown), std::move(pFirst), std::move(pSecond), oScreen.GetIndex()});
}

void MessageBoxManager::HideMessageBox(int iSlot)
{
    const auto it = std::find_if(m_vShown.begin(), m_vShown.end(),
                                 [iSlot](const OpenBox& oBox) { return oBox.m_iScreen == iSlot; });
    if (it == m_vShown.end())
    {
        return;
    }
    // The callbacks go after the list is consistent: releasing one may reach the manager.
    OpenBox oBox = std::move(*it);
    m_vShown.erase(it);
    m_aScreens[static_cast<std::size_t>(iSlot)]->Hide();
}

// Closes from the top down and reads the list afresh each turn, because releasing a callback in
// HideMessageBox may change it and would invalidate an iterator held here.
void MessageBoxManager::HideMessageBox()
{
    while (!m_vShown.empty())
    {
        HideMessageBox(m_vShown.back().m_iScreen);
    }
}

bool MessageBoxManager::IsMessageBoxShown(int iSlot) const
{
    return std::any_of(m_vShown.begin(), m_vShown.end(),
                       [iSlot](const OpenBox& oBox) { return oBox.m_iScreen == iSlot; });
}

// Makes the screen on first use and returns the same one until Reset. The index must be 0 to 7;
// callers check it.
QelMessageBoxContainer* MessageBoxManager::GetScreen(int iIndex)
{
    if (!m_aScreens[static_cast<std::size_t>(iIndex)])
    {
        m_aScreens[static_cast<std::size_t>(iIndex)] = std::make_unique<QelMessageBoxContainer>(iIndex);
    }
    return m_aScreens[static_cast<std::size_t>(iIndex)].get();
}

QelMessageBoxContainer* MessageBoxManager::GetMessageBox(int iIndex) const
{
    return iIndex >= 0 && iIndex < s_iBoxCount ? m_aScreens[iIndex].get() : nullptr;
}

// Scans from screen 0 upwards, so the lowest free one wins. With 0 and 1 showing boxes and 2 not
// yet made, GetScreen makes 2 and it is returned.
QelMessageBoxContainer* MessageBoxManager::FindFreeScreen()
{
    for (int i = 0; i < s_iBoxCount; ++i)
    {
        if (QelMessageBoxContainer* pScreen = GetScreen(i); !pScreen->IsShown())
        {
            return pScreen;
        }
    }
    return nullptr;
}

const ShownMessageBox* MessageBoxManager::GetShownBox() const
{
    return m_vShown.empty() ? nullptr : &m_vShown.back().m_oShown;
}

// The box leaves the list before its callback runs: the callback may pop, answer or clear boxes.
// A queued answer first; else the box's player pressing Validate (the first button) or Cancel (the second)
// in this frame.
bool MessageBoxManager::TakeAnswer(int iPlayer, MessageBoxAnswer& eOut)
{
    // One queued answer is used per call, whichever player the box is for, and the buttons are not
    // read in that case.
    if (!m_oAnswers.empty())
    {
        eOut = m_oAnswers.front();
        m_oAnswers.pop_front();
        return true;
    }
    const Input::InputManager& oInput = Input::InputManager::GetInstance();
    // Validate is tested first, so pressing both buttons in one frame gives the first answer.
    for (const auto& [iEvent, eAnswer] : {std::pair{s_iValidateEvent, E_MESSAGEBOX_ANSWER_FIRST},
                                          std::pair{s_iCancelEvent, E_MESSAGEBOX_ANSWER_SECOND}})
    {
        if (oInput.GetEventState(iEvent, iPlayer) != 0)
        {
            eOut = eAnswer;
            return true;
        }
    }
    return false;
}

void MessageBoxManager::Update()
{
    MessageBoxAnswer eAnswer = E_MESSAGEBOX_ANSWER_FIRST;
    // The test for an open box must come first: TakeAnswer removes the answer from the queue,
    // which would lose it with no box to receive it.
    if (m_vShown.empty() || !TakeAnswer(m_vShown.back().m_oShown.m_iPlayer, eAnswer))
    {
        return;
    }
    OpenBox oBox = std::move(m_vShown.back());
    m_vShown.pop_back();
    m_aScreens[oBox.m_iScreen]->Hide();
    if (Core::GuiLog::IsOn())
    {
        Core::GuiLog::GetInstance().Add("answer",
                                        Core::GuiLog::Quoted(oBox.m_oShown.m_sName) +
                                            (eAnswer == E_MESSAGEBOX_ANSWER_FIRST ? " first" : " second"));
    }
    // The reference points into the local oBox, so it stays valid whatever the callback does to
    // m_vShown.
    const Callback& pCallback = eAnswer == E_MESSAGEBOX_ANSWER_FIRST ? oBox.m_pFirst : oBox.m_pSecond;
    if (pCallback)
    {
        pCallback->Call();
    }
}

void MessageBoxManager::Clear()
{
    // The open boxes move to a local list that is destroyed on return, so their callbacks are
    // released only after the screens are hidden and the queue and history are empty.
    std::vector<OpenBox> vDropped;
    vDropped.swap(m_vShown);
    for (const std::unique_ptr<QelMessageBoxContainer>& pScreen : m_aScreens)
    {
        if (pScreen)
        {
            pScreen->Hide();
        }
    }
    m_oAnswers.clear();
    m_vHistory.clear();
}

// The boxes must be closed before the screens go, because closing a listed box uses its screen
// pointer without a null test.
void MessageBoxManager::Reset()
{
    Clear();
    for (std::unique_ptr<QelMessageBoxContainer>& pScreen : m_aScreens)
    {
        pScreen.reset();
    }
    m_oBoxes.clear();
}

} // namespace Corvane::Game
