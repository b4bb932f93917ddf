#include "Corvane/Core/ClassRegistry.h"

#include "Corvane/Core/TYPE_INFO.h"

namespace Corvane::Core
{

void* ClassRegistry::New(const TYPE_INFO* pType)
{
    return pType && pType->GetCreateFunction() ? pType->GetCreateFunction()() : nullptr;
}

} // namespace Corvane::Core
