#pragma once
// The engine's camera-animation component: a camera path a level plays (intro cameras, showroom
// views). Its class table in Lua carries the camera-animation functions besides the component ones.

#include "Corvane/GameServices/Component.h"

namespace Corvane
{

class QelCamAnim : public GameServices::Component
{
    CV_COMPONENT_RECORD(QelCamAnim, GameServices::Component);

public:
    using Component::Component;
    static void RegisterScriptFunction(lua_State* pLua);

    bool IsPlaying() const { return m_bPlaying; }

private:
    bool m_bPlaying = false;
};

} // namespace Corvane
