#pragma once
// Walks the meshes of a scene-graph subtree: depth first, in child order, the root included, each mesh
// once (meshes under meshes too), never leaving the subtree. A small value kept by its caller while the
// subtree stays unchanged; main thread only.

#include "Corvane/Graphics/Mesh.h"

class GraphNodeMeshIterator
{
public:
    // Stands on the root when it is a mesh, else on the first mesh below it (null when there is none).
    explicit GraphNodeMeshIterator(Corvane::Graphics::GraphNode* pRoot);

    // Moves to the next mesh; the current node becomes null when the walk is over.
    void Next();

    Corvane::Graphics::GraphNode* GetRoot() const { return m_pRoot; }
    // The mesh the iterator stands on, or null once the walk is over.
    Corvane::Graphics::Mesh* GetCurrent() const { return static_cast<Corvane::Graphics::Mesh*>(m_pCurrent); }

private:
    // One step of the pre-order walk, mesh or not.
    void Step();

    Corvane::Graphics::GraphNode* m_pRoot;
    Corvane::Graphics::GraphNode* m_pCurrent;
};
