#pragma once
// Builds engine models: a scene-graph subtree of nodes and meshes from node lines (the mesh component's
// "Nodes" property, GameServices/Mesh.h), or from a model file (".CSI"), our own text: lines that begin
// with "--" are comments; of the others that are not empty, the first is the name of the model's root,
// every further one a node line. Free of state; main thread only.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/GraphNode.h"

#include <string>
#include <vector>

namespace Corvane::Graphics
{

class ModelReader
{
public:
    // A new root of that name with the nodes of the lines; null, and nothing made, for a bad line
    // (reported).
    static Core::StrongPtr<GraphNode> BuildModel(const std::string& sName,
                                                 const std::vector<std::string>& vLines);
    // The model of the file into pOut: CV_OK; CV_E_MISSING when there is no such file, CV_E_FAILED for a
    // file without a root name or with a bad line (reported); pOut is then null.
    static int ReadModel(const Core::VirtualPath& oPath, Core::StrongPtr<GraphNode>& pOut);
};

} // namespace Corvane::Graphics
