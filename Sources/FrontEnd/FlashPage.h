#pragma once
// A menu page drawn by one Flash movie: the root renderer, made from the movie's file and hung under a
// parent HUD node. The front-end controller and the championship screens own their pages as members; a page
// is built once, when its owner builds its menus, and taken out of the HUD when the owner goes. Main thread.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"

namespace Corvane::Graphics
{
class HudNode;
}

class FlashPage
{
public:
    FlashPage() = default;
    FlashPage(const FlashPage&) = delete;
    FlashPage& operator=(const FlashPage&) = delete;
    virtual ~FlashPage() = default;

    // Loads the movie and makes the root renderer from it ("FRONT", at the depth, filling the parent), then
    // adds it under the parent: 0, or the failing load's or creation's code. A failed load leaves the root
    // as it was; a failed creation leaves the new renderer as the root, without a parent.
    virtual int Create(Corvane::Graphics::HudNode* pParent, const char* szPath, int iDepth);
    // Takes the root out of the HUD; nothing without one.
    virtual void Unlink();

    // Null until Create.
    Corvane::Graphics::FlashRenderer* GetRoot() const { return m_pRoot.Get(); }

protected:
    // Makes pOut a renderer of the movie at szPath under the name, at the depth, filling its parent, and adds
    // it under the parent: as Create says, for pOut in place of the root.
    static int CreateRenderer(Corvane::Graphics::HudNode* pParent, const char* szPath, const char* szName,
                              int iDepth, Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer>& pOut);

private:
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pRoot;
};
