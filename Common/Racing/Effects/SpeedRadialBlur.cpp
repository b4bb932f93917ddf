/*
 * Switches a radial blur on or off for one view and writes the float parameters of its two
 * materials. The manager, the index and the materials are looked up again on each call, so no
 * pointer is kept between calls. Enable sets a starting shape, and Shape then overwrites the blend
 * and sets the radial mask's start, which Enable leaves alone.
 */
#include "Common/Racing/Effects/SpeedRadialBlur.h"

#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/MaterialDefinition.h"
#include "Corvane/Graphics/PostProcessManager.h"
#include "Corvane/Qel/QelGameContext.h"

using namespace Corvane;

namespace
{

const char* const SPEED_BLUR = "SpeedRadialBlur";
const Core::VirtualPath s_oBlurMask("Data:/Engine/PostProcess/SpeedRadialBlurMask.CMA");
const Core::VirtualPath s_oBlur("Data:/Engine/PostProcess/SpeedRadialBlur.CMA");

// The renderer must exist by the time of the call; the manager may be null, and the lookups below
// test for that.
Graphics::PostProcessManager* GetPostProcesses()
{
    return QelGameContext::GetInstance().GetRenderer()->GetPostProcessManager();
}

// A material's definition for one view; null without the manager or the material.
Graphics::MaterialDefinition* GetDefinition(const Core::VirtualPath& oPath, int iView)
{
    Graphics::PostProcessManager* pManager = GetPostProcesses();
    Graphics::PostProcessMaterial* pMaterial = pManager ? pManager->GetMaterial(oPath) : nullptr;
    return pMaterial ? pMaterial->GetDefinition(iView) : nullptr;
}

// A missing manager gives -1, and both callers take any negative index as nothing to switch.
int GetIndex()
{
    Graphics::PostProcessManager* pManager = GetPostProcesses();
    return pManager ? pManager->GetPostProcessIndex(SPEED_BLUR) : -1;
}

} // namespace

void SpeedRadialBlur::Enable(int iView)
{
    const int iIndex = GetIndex();
    if (iIndex < 0)
    {
        return;
    }
    // An index of 0 or more means the manager was found, so it is used here without a test.
    GetPostProcesses()->Enable(iIndex, iView);
    if (Graphics::MaterialDefinition* pMask = GetDefinition(s_oBlurMask, iView))
    {
        pMask->SetFloat(Core::StringId("RadialBlurLerp"), 0.5f);
        pMask->SetFloat(Core::StringId("HeightMaskStart"), 0.1f);
        pMask->SetFloat(Core::StringId("HeightMaskEnd"), 0.5f);
    }
    if (Graphics::MaterialDefinition* pBlur = GetDefinition(s_oBlur, iView))
    {
        pBlur->SetFloat(Core::StringId("RadialBlurWidth"), 0.1f);
    }
}

void SpeedRadialBlur::Disable(int iView)
{
    const int iIndex = GetIndex();
    if (iIndex >= 0)
    {
        // The material values stay as last written; only the post process is switched.
        GetPostProcesses()->Disable(iIndex, iView);
    }
}

void SpeedRadialBlur::Shape(int iView, float fLerp, float fMaskStart)
{
    if (Graphics::MaterialDefinition* pMask = GetDefinition(s_oBlurMask, iView))
    {
        pMask->SetFloat(Core::StringId("RadialBlurLerp"), fLerp);
        pMask->SetFloat(Core::StringId("RadialMaskStart"), fMaskStart);
    }
}
