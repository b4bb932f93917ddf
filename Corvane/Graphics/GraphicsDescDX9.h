#pragma once
// The video-device description handed to the game with the renderer description; the headless engine
// has no device, so there is nothing in it to set.

namespace Corvane::Graphics
{

struct GraphicsDescDX9
{
};

} // namespace Corvane::Graphics
