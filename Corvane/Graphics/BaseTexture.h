#pragma once
// A texture, loaded by name through the texture manager or a texture property: the headless engine keeps
// only its path.

#include "Corvane/Graphics/PathResource.h"

namespace Corvane::Graphics
{

class BaseTexture : public PathResource<BaseTexture>
{
public:
    using PathResource::PathResource;
};

} // namespace Corvane::Graphics
