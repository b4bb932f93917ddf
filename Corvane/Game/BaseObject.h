#pragma once
// A long-lived engine object with level and frame hooks: the game engine is the root of the tree, and
// managers made by the game hang under it. A parent owns and destroys its children. The engine visits
// the tree parent first, children in the order they were added.

#include "Corvane/Game/GameContext.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Game
{

class BaseObject
{
public:
    struct Desc
    {
        std::string m_sName;
    };

    BaseObject() = default;
    BaseObject(const BaseObject&) = delete;
    BaseObject& operator=(const BaseObject&) = delete;
    virtual ~BaseObject();

    // Names the object and hands it to pParent, which then owns it; 0 on success.
    int Create(BaseObject* pParent, const Desc& oDesc);
    // Unlinks the object from its parent and deletes it; 0. A manager its owner drives by hand, outside
    // the tree, overrides it to let go of what it holds and leaves the deleting to that owner.
    virtual int Destroy();

    const std::string& GetName() const { return m_sName; }
    BaseObject* GetParent() const { return m_pParent; }
    const std::vector<std::unique_ptr<BaseObject>>& GetChildren() const { return m_oChildren; }

    virtual int OnManage(GameContext* /*pContext*/) { return 0; }
    virtual int OnPostManage(GameContext* /*pContext*/) { return 0; }
    virtual int OnUpdate(GameContext* /*pContext*/) { return 0; }
    virtual int OnPostUpdate(GameContext* /*pContext*/) { return 0; }
    virtual int OnBeginLevelLoad(GameContext* /*pContext*/) { return 0; }
    virtual int OnLevelLoaded(GameContext* /*pContext*/) { return 0; }
    virtual int OnBeginLevelUnload(GameContext* /*pContext*/) { return 0; }
    virtual int OnLevelUnLoaded(GameContext* /*pContext*/) { return 0; }
    virtual int OnLevelReady(GameContext* /*pContext*/) { return 0; }

    // Calls the hook on this object and then on every descendant; the first failure is returned.
    int VisitTree(int (BaseObject::*pHook)(GameContext*), GameContext* pContext);

private:
    std::string m_sName;
    BaseObject* m_pParent = nullptr;
    std::vector<std::unique_ptr<BaseObject>> m_oChildren;
};

} // namespace Corvane::Game
