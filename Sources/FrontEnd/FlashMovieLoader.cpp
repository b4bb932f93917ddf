/*
 * Builds a Flash renderer in two steps, the movie loaded into the caller's description and then
 * the renderer created from it, and stops at the first non-zero code.
 */
#include "Sources/FrontEnd/FlashMovieLoader.h"

#include "Corvane/Graphics/FlashResourceManager.h"

using namespace Corvane;

int FlashMovieLoader::CreateRenderer(const char* szMovie, Graphics::HudNodeDesc& oDesc,
                                     Core::StrongPtr<Graphics::FlashRenderer>& pOut)
{
    if (const int iResult = Graphics::FlashResourceManager::GetInstance().Load(Core::VirtualPath(szMovie),
                                                                               oDesc.m_pFlashResource))
    {
        return iResult;
    }
    Core::StrongPtr<Graphics::FlashRenderer> pRenderer(new Graphics::FlashRenderer());
    if (const int iResult = pRenderer->Create(oDesc))
    {
        return iResult;
    }
    // Held locally until both steps succeeded, so no early return touches pOut.
    pOut = pRenderer;
    return 0;
}
