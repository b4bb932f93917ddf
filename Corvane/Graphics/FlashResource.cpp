/*
 * Lays clips end to end on a movie's timeline and finds them by label.
 */
#include "Corvane/Graphics/FlashResource.h"

namespace Corvane::Graphics
{

const FlashResource::Clip* FlashResource::FindClip(std::string_view sLabel) const
{
    for (const Clip& oClip : m_vClips)
    {
        if (oClip.m_sLabel == sLabel)
        {
            return &oClip;
        }
    }
    return nullptr;
}

bool FlashResource::AddClip(std::string sLabel, int iFrameCount)
{
    if (FindClip(sLabel) != nullptr)
    {
        return false;
    }
    // The running total is the new clip's first frame: lengths 10, 30, 0 start at 0, 10, 40.
    m_vClips.push_back({std::move(sLabel), m_iFrameCount, iFrameCount});
    m_iFrameCount += iFrameCount;
    return true;
}

} // namespace Corvane::Graphics
