#pragma once
// One foldable chapter of the showroom's brand story: a section of the information-array movie whose body is
// one paragraph, its "TXT_Description" numbered after the chapter. Held by value by the story; built once;
// main thread.

#include "Sources/Showroom/HvArraySection.h"

class HvStoryChapter : public HvArraySection
{
public:
    // Chapter iChapter (0 to 2) under pParent, built hidden and folded; the same failures as a section's.
    int Init(Corvane::Graphics::HudNode* pParent, int iChapter, const char16_t* szTitle,
             const char16_t* szText, const char* szEndLabel, const char* szStartLabel);

    Corvane::Graphics::HudTextLabel* GetDescription() const { return m_pDescription.Get(); }

private:
    Corvane::Core::StrongPtr<Corvane::Graphics::HudTextLabel> m_pDescription;
};
