/*
 * Uploads one leaf-card record to the vertex shader, partly by fixed register and partly by named
 * parameter, after the base class has set what the tree kinds share.
 */
#include "Common/SpeedTree/LeafCardShaderSetter.h"

#include "Corvane/Core/StringId.h"
#include "Corvane/Graphics/RenderLayer.h"

using namespace Corvane;

LeafCardShaderSetter::LeafCardShaderSetter()
    : m_uCameraFacing(
          GetLayer().GetShaderParamHandleFactory().GetParamHandle(Core::StringId("g_mCameraFacing"))),
      m_uShadowParams(
          GetLayer().GetShaderParamHandleFactory().GetParamHandle(Core::StringId("g_vShadowParams")))
{
}

void LeafCardShaderSetter::Set(Graphics::RenderLayer& oLayer, const Graphics::RenderInstance& oInstance)
{
    TreeShaderSetter::Set(oLayer, oInstance);
    // The cast is unchecked: this setter may only be given instances whose data is a
    // LeafCardShaderData, as LeafCardRenderData::Fill makes them.
    const auto& oData = static_cast<const LeafCardShaderData&>(*oInstance.m_pData);
    oLayer.SetVertexShaderConstant(37, oData.m_afC37.data(), 1);
    oLayer.GetShaderProgram().SetValue(m_uCameraFacing, oData.m_oCameraFacing);
    oLayer.GetShaderProgram().SetValue(m_uShadowParams, oData.m_afShadowParams);
    oLayer.SetVertexShaderConstant(35, oData.m_afC35.data(), 2);
}
