#pragma once
// How the showroom's screens make their HUD nodes: a node of a kind created from a description and hung
// under a parent, a Flash movie loaded by path, a panel entry's hit box. Stateless; main thread.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/FlashResource.h"
#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Graphics/HudNodeDesc.h"

#include <string>

class HvHudFactory
{
public:
    // A new node of kind T from the description, added under pParent (none: left unlinked): 0, or the
    // creation's failure code (pOut is then left as it was).
    template <class T>
    static int Create(const Corvane::Graphics::HudNodeDesc& oDesc, Corvane::Graphics::HudNode* pParent,
                      Corvane::Core::StrongPtr<T>& pOut)
    {
        Corvane::Core::StrongPtr<T> pNode(new T());
        if (const int iResult = pNode->Create(oDesc))
        {
            return iResult;
        }
        if (pParent != nullptr)
        {
            pParent->AddNode(pNode);
        }
        pOut = pNode;
        return 0;
    }
    // A description with the name, both coordinate spaces, both pivots (the node's, then the parent's) and
    // the position; visible, white.
    static Corvane::Graphics::HudNodeDesc Describe(const char* szName, int iSpace, int iPivot,
                                                   int iParentPivot, const Corvane::Math::Vector2& vPosition);
    // The movie of a .FLS file through the Flash resource manager: 0, or its failure code.
    static int LoadMovie(const char* szPath,
                         Corvane::Core::StrongPtr<Corvane::Graphics::FlashResource>& pOut);
    // A renderer of its own load of the movie under pParent, its own animation stopped, not pickable: 0, or
    // the load's or the creation's failure.
    static int CreateStillMovie(Corvane::Graphics::HudNodeDesc oDesc, const char* szPath,
                                Corvane::Graphics::HudNode* pParent,
                                Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer>& pOut);
    // A panel entry's hit box under pParent: a plain node of that size at vPosition (coordinate space 1,
    // both pivots 9, depth -2), pickable and hidden, taking the cursor with the focus code. 0, or the
    // creation's failure (pOut then left as it was).
    static int CreateHitBox(const char* szName, const Corvane::Math::Vector2& vPosition,
                            const Corvane::Math::Vector2& vSize, const std::string& sFocus,
                            Corvane::Graphics::HudNode* pParent,
                            Corvane::Core::StrongPtr<Corvane::Graphics::HudNode>& pOut);
};
