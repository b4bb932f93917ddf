#pragma once
// The showroom's confirmation box: three lines of the information-array movie, each hung where the one
// before ends (its symbol "Next_Line"): the question whether the visitor really wants to leave the
// showroom, yes and no. The menu's buttons open it; yes starts the test drive or quits (the quit flag says
// which button opened it), no closes it. Held by value by the showroom; built once; main thread.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudTextLabel.h"

#include <string>

class HvMessageBoxLine
{
public:
    // The line k (0 question, 1 yes, 2 no) under pParent: its renderer made from its own load of the movie,
    // stopped, not pickable, playing its clip, hidden; its title set. 0, 0x10000 for a null parent or a
    // missing "TXT_Title" or "Selection", or the failure of the load or of the renderer's creation.
    int Init(Corvane::Graphics::HudNode* pParent, int iLine, const std::u16string& sText);

    Corvane::Graphics::FlashRenderer* GetRenderer() const { return m_pRenderer.Get(); }
    Corvane::Graphics::FlashRenderer* GetSelection() const { return m_pSelection.Get(); }

private:
    Corvane::Core::StrongPtr<Corvane::Graphics::HudTextLabel> m_pTitleLabel;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pSelection;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pRenderer;
};

class HvMessageBox
{
public:
    static constexpr int s_iLineCount = 3;
    static constexpr int s_iYes = 1;
    static constexpr int s_iNo = 2;
    static constexpr int s_iNone = 3; // as 0: no line selected

    // The three lines, the first under pRoot; yes and no made pickable with the focus "HalvardSetMsgbox".
    // 0, or the first line's failure (a movie without "Next_Line" stops the box at the next line).
    int Init(Corvane::Graphics::HudNode* pRoot);
    // Keeps both flags; the lines are shown exactly while open.
    void Show(bool bQuit, bool bOpen);

    bool IsOpen() const { return m_bOpen; }
    // Every line was built: the box can be answered.
    bool IsComplete() const { return m_aLines[s_iNo].GetSelection() != nullptr; }
    bool IsQuit() const { return m_bQuit; }
    int GetSelectedButton() const { return m_iSelectedButton; }
    void SetSelectedButton(int iButton) { m_iSelectedButton = iButton; }
    const HvMessageBoxLine& GetLine(int iLine) const { return m_aLines[iLine]; }

private:
    int m_iSelectedButton = s_iNone;
    bool m_bQuit = false;
    bool m_bOpen = false;
    HvMessageBoxLine m_aLines[s_iLineCount];
};
