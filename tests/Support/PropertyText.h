#pragma once
// Component properties as level files hold them, for the class-table tests: a component made and
// registered on an actor, its properties written as the level writer writes them, and a Lua table body
// (`["Name"] = value, ...`) read back into it.

#include "Corvane/GameServices/Component.h"

#include <memory>
#include <string>

namespace Corvane::Core::Testing
{

using MakeFunction = std::unique_ptr<GameServices::Component> (*)(GameServices::Actor&);

template <class T> std::unique_ptr<GameServices::Component> Make(GameServices::Actor& oOwner)
{
    auto pComponent = std::make_unique<T>(oOwner, GameServices::CreationDesc{});
    pComponent->RegisterMyStaticMember();
    return pComponent;
}

std::string WriteProperties(GameServices::Component& oComponent);
bool ReadProperties(GameServices::Component& oComponent, const std::string& sTableBody);

} // namespace Corvane::Core::Testing
