#pragma once
// How a property's member takes a value, per value kind: on a property write (Assign) and when the
// engine copies a property from one component to another (Copy). Most kinds simply take the value;
// links, resources and link lists have rules of their own.

#include "Corvane/Core/ComponentResourceWrapper.h"
#include "Corvane/Core/EntityProperty.h"
#include "Corvane/Core/EntityPropertyVector.h"

#include <cstdint>
#include <vector>

namespace Corvane::Core
{

template <class T> struct MemberValueTraits
{
    static void Assign(T& oMember, const T& oValue) { oMember = oValue; }
    // False when the kind is not copied between components (the destination is then unchanged).
    static bool Copy(T& oDestination, const T& oSource)
    {
        oDestination = oSource;
        return true;
    }
};

// A link keeps its own object (it may be a typed link): it takes the id and then updates itself.
template <> struct MemberValueTraits<EntityProperty>
{
    static void Assign(EntityProperty& oMember, const EntityProperty& oValue)
    {
        oMember.SetUID(oValue.GetUID());
        oMember.Update();
    }
    static bool Copy(EntityProperty& oDestination, const EntityProperty& oSource)
    {
        Assign(oDestination, oSource);
        return true;
    }
};

// A copied resource takes the path only and loads a resource of its own for it.
template <class T> struct MemberValueTraits<ComponentResourceWrapper<T>>
{
    static void Assign(ComponentResourceWrapper<T>& oMember, const ComponentResourceWrapper<T>& oValue)
    {
        oMember = oValue;
    }
    static bool Copy(ComponentResourceWrapper<T>& oDestination, const ComponentResourceWrapper<T>& oSource)
    {
        return oDestination.Load(oSource.GetPath());
    }
};

// A copied list of resources loads a resource of its own for each path; a refused path leaves the
// destination's list as it was.
template <class T> struct MemberValueTraits<std::vector<ComponentResourceWrapper<T>>>
{
    using List = std::vector<ComponentResourceWrapper<T>>;
    static void Assign(List& oMember, const List& oValue) { oMember = oValue; }
    static bool Copy(List& oDestination, const List& oSource)
    {
        List oLoaded(oSource.size());
        for (std::size_t i = 0; i < oSource.size(); ++i)
        {
            if (!oLoaded[i].Load(oSource[i].GetPath()))
            {
                return false;
            }
        }
        oDestination.swap(oLoaded);
        return true;
    }
};

// A list of links keeps its own kind of links: a write takes the ids and the list makes its links for them.
// It names actors of the source's own level structure, so it is never copied between components.
template <> struct MemberValueTraits<EntityPropertyVector>
{
    static void Assign(EntityPropertyVector& oMember, const EntityPropertyVector& oValue)
    {
        std::vector<std::uint32_t> oUIDs;
        oUIDs.reserve(oValue.GetCount());
        for (std::size_t i = 0; i < oValue.GetCount(); ++i)
        {
            oUIDs.push_back(oValue.GetLink(i)->GetUID());
        }
        oMember.Rebuild(oUIDs);
    }
    static bool Copy(EntityPropertyVector&, const EntityPropertyVector&) { return false; }
};

} // namespace Corvane::Core
