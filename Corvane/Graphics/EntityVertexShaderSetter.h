#pragma once
// The shader setter of a render entity's entries: made by the hook of its kind (TreeManager's creators)
// when the renderer takes the tree manager, held by the renderer. Main thread only.

#include "Corvane/Graphics/VertexShaderSetter.h"

namespace Corvane::Graphics
{

class EntityVertexShaderSetter : public VertexShaderSetter
{
};

} // namespace Corvane::Graphics
