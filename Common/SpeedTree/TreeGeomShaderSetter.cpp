/*
 * Sends a geometry entry's own registers after the base setter's: c37 takes one and c35 two, so
 * the last call fills c36 as well.
 */
#include "Common/SpeedTree/TreeGeomShaderSetter.h"

#include "Corvane/Graphics/RenderLayer.h"

using namespace Corvane;

void TreeGeomShaderSetter::Set(Graphics::RenderLayer& oLayer, const Graphics::RenderInstance& oInstance)
{
    TreeShaderSetter::Set(oLayer, oInstance);
    const auto& oData = static_cast<const TreeGeomShaderData&>(*oInstance.m_pData);
    oLayer.SetVertexShaderConstant(37, oData.m_afC37.data(), 1);
    oLayer.SetVertexShaderConstant(35, oData.m_afC35.data(), 2);
}
