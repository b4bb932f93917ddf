#pragma once
// The engine's camera-animation component: a camera path a level plays (intro cameras, showroom
// views). Its class table in Lua carries the camera-animation functions besides the component ones.

#include "Corvane/GameServices/Component.h"

namespace Corvane
{

class QelCamAnim : public GameServices::Component
{
public:
    using Component::Component;

    const Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(QelCamAnim); }
    static const Core::TYPE_INFO* GetStaticTypeInfo();
    static void RegisterScriptFunction(lua_State* pLua);

    bool IsPlaying() const { return m_bPlaying; }

private:
    bool m_bPlaying = false;
};

} // namespace Corvane
