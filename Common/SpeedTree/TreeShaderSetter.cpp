/*
 * Uploads the registers that the tree kinds share from the record an entry points at; the record
 * and its m_pShared must both be set before Set runs.
 */
#include "Common/SpeedTree/TreeShaderSetter.h"

#include "Corvane/Graphics/RenderLayer.h"
#include "Corvane/Graphics/VideoDevice.h"

using namespace Corvane;

TreeShaderSetter::TreeShaderSetter() : m_pLayer(&Graphics::VideoDevice::GetInstance().GetRenderLayer()) {}

void TreeShaderSetter::Set(Graphics::RenderLayer& oLayer, const Graphics::RenderInstance& oInstance)
{
    const auto& oData = static_cast<const TreeShaderData&>(*oInstance.m_pData);
    oLayer.SetVertexShaderConstant(6, oData.m_pShared->m_afC6.data(), 1);
    // Five registers of four floats: the 20 values of m_afC30.
    oLayer.SetVertexShaderConstant(30, oData.m_pShared->m_afC30.data(), 5);
    oLayer.SetVertexShaderConstant(38, oData.m_afC38.data(), 2);
}
