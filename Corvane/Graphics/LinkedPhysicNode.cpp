/*
 * Supplies the class record that links this node type to GraphNode's record, built once on the
 * first call.
 */
#include "Corvane/Graphics/LinkedPhysicNode.h"

#include "Corvane/Core/TYPE_INFO.h"

namespace Corvane::Graphics
{

const Core::TYPE_INFO* LinkedPhysicNode::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("LinkedPhysicNode", GraphNode::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

} // namespace Corvane::Graphics
