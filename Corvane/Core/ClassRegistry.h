#pragma once
// The engine's class registry: makes an object from its class's type record, so that an object can be
// copied without knowing its concrete class (a mesh's material, for one). Main thread only.

namespace Corvane::Core
{

class TYPE_INFO;

class ClassRegistry
{
public:
    // A new object of the class, as a pointer to the root class of its family; null for a null record or
    // a class without a creation function.
    static void* New(const TYPE_INFO* pType);
};

} // namespace Corvane::Core
