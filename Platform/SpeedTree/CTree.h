#pragma once
// A tree model of a forest: what the kit keeps of it (CCore) and, while its forest is being built, a copy
// of its own of its billboard images. The program makes it, registers it with a forest and destroys it
// after the forest let it go. Main thread only.

#include "Platform/SpeedTree/CCore.h"

#include <array>

namespace SpeedTree
{

class CTree : public CCore
{
public:
    // The billboard images the tree holds a copy of; empty unless the copy was taken.
    const CList<std::array<float, 4>>& GetBillboardImageCopy() const { return m_vImageCopy; }
    // The copy follows the billboard description as it is now; dropping it empties it.
    void TakeBillboardImageCopy() { m_vImageCopy = GetBillboard().m_vImages; }
    void DropBillboardImageCopy() { CList<std::array<float, 4>>().swap(m_vImageCopy); }

private:
    CList<std::array<float, 4>> m_vImageCopy;
};

} // namespace SpeedTree
