#include "Corvane/GameServices/TriggerBase.h"

#include "Corvane/Core/TYPE_INFO.h"

namespace Corvane::GameServices
{

const Core::TYPE_INFO* TriggerBase::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("Corvane::GameServices::TriggerBase",
                                           Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

} // namespace Corvane::GameServices
