#pragma once
// How a mesh's surface is drawn: the name of its effect (the shader) and the parameters the effect reads.
// Meshes share a material through counted resource holders; a game that tints one instance gives it its
// own copy. Headless: recorded state, nothing is drawn. Main thread only.
//
// A material file (".CMA") is our own Lua data:
//
//   Effect = "ColorRamp"                 -- the effect (shader) the material draws with
//   Parameters = {                        -- optional: the effect's float and 4-vector values by name
//       Gloss = 0.5, Tint = {1, 0, 0, 1},
//   }
//
// Effect is required; no other field is allowed. A parameter is a number or a list of four numbers.

#include "Corvane/Core/ClassRecord.h"
#include "Corvane/Core/Intrusive.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/BlendInfo.h"
#include "Corvane/Graphics/MaterialDefinition.h"

#include <utility>

namespace Corvane::Graphics
{

class Material : public Core::Intrusive
{
    // The record's creation function makes a Material, so that ClassRegistry::New can copy one.
    CV_CREATABLE_ROOT_CLASS_RECORD(Material);

public:
    Material() = default;
    // A material loaded by name (a material resource property): the headless engine keeps its path.
    explicit Material(Core::VirtualPath oPath) : m_oPath(std::move(oPath)) {}

    // Takes over every setting of oOther, its parameters included.
    virtual void CopyFrom(const Material& oOther);
    // Reads the material file of its path: CV_OK; CV_E_MISSING when there is no such file, CV_E_FAILED when
    // it is refused (reported). A failed read leaves the material as it was.
    int Load();

    Core::StringId GetEffectName() const { return m_oEffectName; }
    void SetEffectName(Core::StringId oEffectName) { m_oEffectName = oEffectName; }
    // The file the material was loaded from; empty for a material made in code.
    const Core::VirtualPath& GetPath() const { return m_oPath; }
    // Drawn in the renderer's low-resolution blending pass (large soft particles), not at full resolution.
    bool IsLowResBlendingPass() const { return m_bLowResBlendingPass; }
    // The effect's parameters (textures, floats, vectors), none at first.
    MaterialDefinition& GetDefinition() { return m_oDefinition; }
    const MaterialDefinition& GetDefinition() const { return m_oDefinition; }
    // Opaque at first.
    BlendInfo& GetBlendInfo() { return m_oBlendInfo; }
    const BlendInfo& GetBlendInfo() const { return m_oBlendInfo; }

private:
    friend void SetLowResBlendingPass(Material* pMaterial);

    Core::StringId m_oEffectName;
    Core::VirtualPath m_oPath;
    bool m_bLowResBlendingPass = false;
    MaterialDefinition m_oDefinition;
    BlendInfo m_oBlendInfo;
};

// Moves the material to the low-resolution blending pass; a null material is ignored.
void SetLowResBlendingPass(Material* pMaterial);

} // namespace Corvane::Graphics
