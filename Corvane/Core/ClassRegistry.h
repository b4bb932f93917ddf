#pragma once
// The engine's class registry: makes an object from its class's type record, so that an object can be
// copied without knowing its concrete class (a mesh's material, for one), and lets a game put a class of
// its own in the place of an engine class (an overload): New of the engine class then makes the game's.
// Registered records are kept by id until the process ends. Main thread only.

#include <cstdint>

namespace Corvane::Core
{

class TYPE_INFO;

class ClassRegistry
{
public:
    static constexpr int s_iAlreadyDone = 0x10023;

    // Enters the record under its id: 0, s_iAlreadyDone when it is registered already, CV_E_FAILED for null.
    static int Register(const TYPE_INFO* pType);
    // The registered record of that id, or null.
    static const TYPE_INFO* Find(std::uint32_t uId);
    // From now on New of the base class makes the derived class: 0; s_iAlreadyDone when that overload is in
    // place already; CV_E_FAILED when either class is not registered or the derived class does not descend
    // from the base (nothing changes then). A later overload of the same base replaces the earlier one.
    static int Overload(std::uint32_t uBaseId, std::uint32_t uDerivedId);
    // The class New makes in place of the record's (the record itself without an overload).
    static const TYPE_INFO* GetOverload(const TYPE_INFO* pType);

    // A new object of the class (or of its overload), as a pointer to the root class of its family; null
    // for a null record or a class without a creation function.
    static void* New(const TYPE_INFO* pType);
};

} // namespace Corvane::Core
