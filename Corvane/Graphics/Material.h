#pragma once
// How a mesh's surface is drawn: the name of its effect (the shader). Meshes share a material through
// counted resource holders; a game that tints one instance gives it its own copy. Headless: recorded
// state, nothing is drawn. Main thread only.

#include "Corvane/Core/Intrusive.h"
#include "Corvane/Core/StringId.h"

namespace Corvane::Core
{
class TYPE_INFO;
}

namespace Corvane::Graphics
{

class Material : public Core::Intrusive
{
public:
    Material() = default;

    // The record's creation function makes a Material, so that ClassRegistry::New can copy one.
    virtual const Core::TYPE_INFO* GetTypeInfo() const { return GetStaticTypeInfo(); }
    static const Core::TYPE_INFO* GetStaticTypeInfo();

    // Takes over every setting of oOther.
    virtual void CopyFrom(const Material& oOther);

    Core::StringId GetEffectName() const { return m_oEffectName; }
    void SetEffectName(Core::StringId oEffectName) { m_oEffectName = oEffectName; }

private:
    Core::StringId m_oEffectName;
};

} // namespace Corvane::Graphics
