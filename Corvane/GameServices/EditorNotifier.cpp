/*
 * Keeps the editor's notices as static counts plus the address of the last modified actor, which
 * is stored without ownership and stays until another OnActorModified or ClearRecord.
 */
#include "Corvane/GameServices/EditorNotifier.h"

namespace Corvane::GameServices
{

int EditorNotifier::s_iModifiedCount = 0;
const Actor* EditorNotifier::s_pLastModified = nullptr;
int EditorNotifier::s_iCreatedCount = 0;

void EditorNotifier::OnActorModified(Actor& oActor, bool)
{
    ++s_iModifiedCount;
    s_pLastModified = &oActor;
}

void EditorNotifier::OnActorCreated(Actor&)
{
    ++s_iCreatedCount;
}

void EditorNotifier::ClearRecord()
{
    s_iCreatedCount = 0;
    s_iModifiedCount = 0;
    s_pLastModified = nullptr;
}

} // namespace Corvane::GameServices
