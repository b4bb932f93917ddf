#pragma once
// The engine's player of one animation on one scene-graph node: bound once to the animation and the node,
// it puts the node where the animation has it at any time of its length. It keeps both alive while bound.
// Owned by the game object that plays the animation; evaluated when that object advances it.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/ResourceProperties.h"

namespace Corvane::Graphics
{

class MultiAnimation
{
public:
    // Reads the animation's file when it is not read yet: CV_OK, or the read's failure (CV_E_MISSING for
    // no file), or CV_E_FAILED for an empty animation or no node. A failed bind leaves the object unbound.
    int Bind(const AnimationResource& oAnimation, GraphNode* pNode);
    bool IsBound() const { return m_pNode.Get() != nullptr; }

    // Seconds; 0 unbound.
    float GetLength() const;
    // The node takes the animation's placement at fTime (held within 0 and the length); nothing unbound.
    void Evaluate(float fTime);

private:
    Core::StrongPtr<Core::ResourcePtrHolder<AnimationGeneric>> m_pAnimation;
    Core::StrongPtr<GraphNode> m_pNode;
};

} // namespace Corvane::Graphics
