/*
 * Makes the class's type record on the first call, linked to Component's; later calls return the
 * same address.
 */
#include "Corvane/GameServices/TriggerAction.h"

#include "Corvane/Core/TYPE_INFO.h"

namespace Corvane::GameServices
{

const Core::TYPE_INFO* TriggerAction::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("Corvane::GameServices::TriggerAction",
                                           Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

} // namespace Corvane::GameServices
