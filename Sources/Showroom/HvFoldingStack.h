#pragma once
// What the technical sheet and the brand story share: a stack of foldable sections, each hung under the
// "Next_Line" of the one before, its "Selection" lit under the cursor; a click unfolds the lit one and folds
// the one unfolded before, the unfolded one clicked again folds. Index N is "none". Held by value; main
// thread.

#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudNode.h"
#include "Sources/Showroom/HvFocusBinding.h"

#include <cstdio>

template <class Section, int N> class HvFoldingStack
{
public:
    static constexpr int s_iCount = N;

    // Every section shown folded (the open flags kept for the next Toggle), or hidden.
    void Show(bool bShow)
    {
        for (Section& oSection : m_aSections)
        {
            oSection.Show(bShow);
        }
    }
    // Lights section n's band (N or more, or below 0: none); the one lit already plays nothing.
    void Select(int iSection)
    {
        const int iNew = iSection >= 0 && iSection < N ? iSection : N;
        if (iNew == m_iHovered)
        {
            return;
        }
        PlaySelection(m_iHovered, "over", "idle");
        PlaySelection(iNew, "idle", "over");
        m_iHovered = iNew;
    }
    // The lit section unfolds and the one clicked before folds; the one clicked before, clicked again,
    // turns over.
    void Toggle()
    {
        if (m_iHovered == m_iLastToggled)
        {
            if (m_iHovered < N)
            {
                m_aSections[m_iHovered].SetOpen(!m_aSections[m_iHovered].IsOpen());
            }
            return;
        }
        if (m_iLastToggled < N && m_aSections[m_iLastToggled].IsOpen())
        {
            m_aSections[m_iLastToggled].SetOpen(false);
        }
        if (m_iHovered < N && !m_aSections[m_iHovered].IsOpen())
        {
            m_aSections[m_iHovered].SetOpen(true);
        }
        m_iLastToggled = m_iHovered;
    }

    int GetHovered() const { return m_iHovered; }
    const Section& GetSection(int iSection) const { return m_aSections[iSection]; }

protected:
    // Builds the sections in order, each through fInit(section, its parent, its index), and binds each built
    // band to the focus call: 0, or the first section's failure. A section without a parent (the one before
    // has no "Next_Line") is reported as the stack's szStop, then given to fInit as null.
    template <class InitSection>
    int InitSections(Corvane::Graphics::HudNode* pRoot, const char* szStop, const char* szFocus,
                     InitSection fInit)
    {
        for (int i = 0; i < N; ++i)
        {
            Corvane::Graphics::HudNode* pParent = GetParent(i, pRoot);
            if (pParent == nullptr && i > 0)
            {
                ReportNoNextLine(szStop, i);
            }
            if (const int iResult = fInit(m_aSections[i], pParent, i))
            {
                return iResult;
            }
            BindSelection(i, szFocus);
        }
        return 0;
    }

private:
    // Section i's parent: the root for the first, else the "Next_Line" of the one before (null without it).
    Corvane::Graphics::HudNode* GetParent(int iSection, Corvane::Graphics::HudNode* pRoot) const
    {
        if (iSection == 0)
        {
            return pRoot;
        }
        const Corvane::Graphics::FlashRenderer* pBefore = m_aSections[iSection - 1].GetRenderer();
        return pBefore != nullptr ? pBefore->GetSymbol("Next_Line") : nullptr;
    }
    static void ReportNoNextLine(const char* szWhat, int iSection)
    {
        std::fprintf(stderr, "showroom: %s %d: the one before has no \"Next_Line\"\n", szWhat, iSection);
    }
    // Section i's band takes the cursor with the focus call.
    void BindSelection(int iSection, const char* szFocus)
    {
        Corvane::Graphics::FlashRenderer* pSelection = m_aSections[iSection].GetSelection();
        pSelection->SetPickable(true);
        HvFocusBinding::BindFocusCallbackStopped(pSelection,
                                                 HvFocusBinding::Format(szFocus, iSection).c_str());
    }
    void PlaySelection(int iSection, const char* szFrom, const char* szTo)
    {
        if (iSection < N && m_aSections[iSection].GetSelection() != nullptr)
        {
            m_aSections[iSection].GetSelection()->PlayThenPause(szFrom, szTo);
        }
    }

    Section m_aSections[N];
    int m_iLastToggled = N;
    int m_iHovered = N;
};
