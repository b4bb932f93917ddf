#include "Corvane/GameServices/EditorNotifier.h"

namespace Corvane::GameServices
{

int EditorNotifier::s_iModifiedCount = 0;
const Actor* EditorNotifier::s_pLastModified = nullptr;

void EditorNotifier::OnActorModified(Actor& oActor, bool)
{
    ++s_iModifiedCount;
    s_pLastModified = &oActor;
}

void EditorNotifier::ClearRecord()
{
    s_iModifiedCount = 0;
    s_pLastModified = nullptr;
}

} // namespace Corvane::GameServices
