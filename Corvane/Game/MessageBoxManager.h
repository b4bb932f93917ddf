#pragma once
// The engine's named message boxes, described in a Lua file and popped for a player with one callback per
// answer. Headless: a popped box is recorded and waits on top of the boxes shown before it; answers come from
// a queue that tests and input scripts feed, or from the Validate and Cancel buttons, and the frame step
// (Update, after the timed events) hands the first answer to the box on top. A shown box occupies one of the
// eight box screens (boxes 0 to 7), the first one free when it was popped. One manager per process, main
// thread.

#include "Corvane/Core/CallbackBase.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Qel/QelMessageBoxContainer.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Game
{

enum MessageBoxAnswer
{
    E_MESSAGEBOX_ANSWER_FIRST,  // yes, validate
    E_MESSAGEBOX_ANSWER_SECOND, // no, cancel
};

// A box as its description gives it: the localisation keys of its own title and prompt (empty for none).
struct MessageBoxDesc
{
    std::string m_sTitle;
    std::string m_sPrompt;
};

// A box as it was popped: the text ids it shows (the caller's, else its own keys' ids; -1 for none).
struct ShownMessageBox
{
    std::string m_sName;
    int m_iPlayer = 0;
    int m_iTitleText = -1;
    int m_iPromptText = -1;
    std::u16string m_sPrompt; // a prompt the caller wrote, shown in place of a text id's
};

class MessageBoxManager
{
public:
    using Callback = Core::StrongPtr<Core::CallbackBase>;

    static constexpr const char* s_szDescription = "Tuning:/MessageBoxes.cfg";
    static constexpr int s_iNoText = -1;
    static constexpr int s_iBoxCount = 8;
    static constexpr int s_iValidateEvent = 38; // the menus' input events that answer a box
    static constexpr int s_iCancelEvent = 39;

    static MessageBoxManager& GetInstance();

    // Reads the boxes of a description: each global table of the file is a box named after it, with the
    // optional strings Title and Prompt. Replaces the boxes known before; 0, or CV_E_FAILED when the file is
    // missing or broken (reported; the boxes known before stay).
    int Load(const Core::VirtualPath& oPath);
    // The description of a box; null for a name the description lacks.
    const MessageBoxDesc* FindBox(const std::string& sName) const;

    // Shows the named box for the player, with its own texts or the given ones (s_iNoText: its own), in the
    // first box screen free. Either callback may be null. 0, or CV_E_FAILED for a box the description lacks
    // or when all eight screens are taken (reported; nothing is shown).
    int PopMessageBox(const std::string& sName, int iPlayer, Callback pFirst, Callback pSecond);
    int PopMessageBox(const std::string& sName, int iPlayer, int iTitleText, int iPromptText, Callback pFirst,
                      Callback pSecond);
    // The box with a prompt the caller wrote (a text filled with figures).
    int PopMessageBox(const std::string& sName, int iPlayer, int iTitleText, const std::u16string& sPrompt,
                      Callback pFirst, Callback pSecond);
    // The same in box screen iSlot (0 to 7), in place of the box shown there (closed without its
    // callbacks); the device is the player the box is for. CV_E_FAILED for a box the description lacks or
    // a screen out of range (reported; nothing changes).
    int PopMessageBox(int iSlot, const std::string& sName, int iDevice, Callback pFirst, Callback pSecond);
    // Closes the box of box screen iSlot without its callbacks; nothing when the screen shows none.
    void HideMessageBox(int iSlot);
    // Closes every box without its callbacks; answers queued and the history stay.
    void HideMessageBox();
    bool IsMessageBoxShown(int iSlot) const;
    bool IsAMessageBoxPoped() const { return !m_vShown.empty(); }
    // The box on top; null when none is shown.
    const ShownMessageBox* GetShownBox() const;
    // Box screen 0 to 7 once a box has been shown in it (a screen is made the first time it is needed);
    // null before and for any other index.
    QelMessageBoxContainer* GetMessageBox(int iIndex) const;
    // Every box popped since the last Clear, in order, answered or not.
    const std::vector<ShownMessageBox>& GetHistory() const { return m_vHistory; }

    // Answers wait in the queue until a box is there to take them.
    void QueueAnswer(MessageBoxAnswer eAnswer) { m_oAnswers.push_back(eAnswer); }
    int GetQueuedAnswerCount() const { return static_cast<int>(m_oAnswers.size()); }
    // The frame step: when a box is shown and an answer is queued, or else the box's player pressed Validate
    // (the first answer) or Cancel (the second) in this frame, the box on top closes and the callback of
    // that answer runs. A box the callback pops waits for a later step.
    void Update();
    // Closes every box without calling back and empties the queue and the history; descriptions stay.
    void Clear();
    // Clear, then the box screens go (with whatever is attached to them) and the descriptions are
    // forgotten: the manager as it was before the first Load. The engine's shut-down ends with it.
    void Reset();

private:
    bool TakeAnswer(int iPlayer, MessageBoxAnswer& eOut);
    struct OpenBox
    {
        ShownMessageBox m_oShown;
        Callback m_pFirst;
        Callback m_pSecond;
        int m_iScreen;
    };

    // The first screen that shows nothing, made when needed; null when all eight are taken.
    QelMessageBoxContainer* FindFreeScreen();
    QelMessageBoxContainer* GetScreen(int iIndex);
    // Shows the box in the screen, on top.
    void Show(QelMessageBoxContainer& oScreen, ShownMessageBox oShown, Callback pFirst, Callback pSecond);

    MessageBoxManager() = default;

    std::map<std::string, MessageBoxDesc> m_oBoxes;
    std::vector<OpenBox> m_vShown; // the last one is on top
    std::deque<MessageBoxAnswer> m_oAnswers;
    std::vector<ShownMessageBox> m_vHistory;
    std::array<std::unique_ptr<QelMessageBoxContainer>, s_iBoxCount> m_aScreens;
};

} // namespace Corvane::Game
