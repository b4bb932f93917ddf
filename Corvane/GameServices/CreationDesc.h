#pragma once
// What the engine hands a component's constructor besides its owner: nothing the headless engine needs,
// kept so that every component is built the same way.

namespace Corvane::GameServices
{

struct CreationDesc
{
};

} // namespace Corvane::GameServices
