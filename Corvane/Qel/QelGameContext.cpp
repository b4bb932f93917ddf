#include "Corvane/Qel/QelGameContext.h"

namespace Corvane
{

QelGameContext& QelGameContext::GetInstance()
{
    static QelGameContext s_oContext;
    return s_oContext;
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
