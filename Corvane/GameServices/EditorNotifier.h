#pragma once
// Tells the engine's editor that an actor changed, so that it can refresh its views. Headless there is
// no editor: the notifier keeps the count of notices and the last actor named, for tests. Main thread.

namespace Corvane::GameServices
{

class Actor;

class EditorNotifier
{
public:
    static void OnActorModified(Actor& oActor, bool bRecursive);
    // An actor the game made for the level (a generated path) joins the editor's tree.
    static void OnActorCreated(Actor& oActor);

    static int GetModifiedCount() { return s_iModifiedCount; }
    static const Actor* GetLastModified() { return s_pLastModified; }
    static int GetCreatedCount() { return s_iCreatedCount; }
    static void ClearRecord();

private:
    static int s_iModifiedCount;
    static const Actor* s_pLastModified;
    static int s_iCreatedCount;
};

} // namespace Corvane::GameServices
