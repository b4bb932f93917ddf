#include "Corvane/Qel/QelGameContext.h"

namespace Corvane
{

namespace
{

// Out of line, so that the accessor, called many times a frame, stays the guard's test and a load.
[[gnu::noinline]] QelGameContext* MakeContext()
{
    static QelGameContext s_oContext;
    return &s_oContext;
}

} // namespace

QelGameContext& QelGameContext::GetInstance()
{
    static QelGameContext* const s_pContext = MakeContext();
    return *s_pContext;
}

// The engine's renderer is the one of its game context.
Graphics::TextureManager* Graphics::GetTextureManager()
{
    return QelGameContext::GetInstance().GetRenderer()->GetTextureManager();
}

Graphics::MaterialManager* Graphics::GetMaterialManager()
{
    return QelGameContext::GetInstance().GetRenderer()->GetMaterialManager();
}

} // namespace Corvane
