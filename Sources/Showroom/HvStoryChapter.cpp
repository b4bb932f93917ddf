/*
 * Builds a chapter in steps, first the section's movie, then the paragraph's label, and calls
 * FinishInit only when both have succeeded.
 */
#include "Sources/Showroom/HvStoryChapter.h"

#include <string>

using namespace Corvane;

namespace
{

constexpr float s_fFirstChapterY = -240.0f;

} // namespace

int HvStoryChapter::Init(Graphics::HudNode* pParent, int iChapter, const char16_t* szTitle,
                         const char16_t* szText, const char* szEndLabel, const char* szStartLabel)
{
    if (const int iResult =
            InitMovie(pParent, iChapter == 0, s_fFirstChapterY, szTitle, szEndLabel, szStartLabel))
    {
        return iResult;
    }
    // Chapters count from 0 and labels from 1, so chapter 0 takes "TXT_Description1".
    if (const int iResult =
            InitLabel("TXT_Description" + std::to_string(iChapter + 1), szText, m_pDescription))
    {
        return iResult;
    }
    FinishInit();
    return 0;
}
