/*
 * Turns node lines into a tree of nodes and meshes under a named root. ReadModel loads a file's
 * text, drops blank and comment lines, takes the root's name from the first one left and passes
 * the others to BuildModel. That parses each line, makes its node and links it under a parent that
 * is already in the tree, so a parent's line must come before its children's. The first bad line
 * ends the build.
 */
#include "Corvane/Graphics/ModelReader.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataCheckScope.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/Mesh.h"

#include <cmath>
#include <sstream>

namespace Corvane::Graphics
{

namespace
{

constexpr int MAX_LODS = 8;
constexpr char DEFAULT_EFFECT[] = "TRUCKPAINTMASK";

// The defaults stand for what a short line leaves out: no levels makes a plain node, an empty
// parent means the root.
struct NodeLine
{
    std::string sName;
    Math::Vector3 vPosition;
    int iLODs = 0;
    std::string sEffect = DEFAULT_EFFECT;
    std::string sParent;
};

// The levels of detail, optionally followed by ":" and the effect of their materials ("2:METALLICCARPAINT").
bool ParseLODs(const std::string& sToken, NodeLine& oOut)
{
    const std::size_t uColon = sToken.find(':');
    std::istringstream oCount(sToken.substr(0, uColon));
    // The number must fill its part of the token: "2" passes, while "2x", "-1" and "9" are
    // refused.
    if (!(oCount >> oOut.iLODs) || !(oCount >> std::ws).eof() || oOut.iLODs < 0 || oOut.iLODs > MAX_LODS)
    {
        return false;
    }
    if (uColon != std::string::npos)
    {
        oOut.sEffect = sToken.substr(uColon + 1);
    }
    // Refuses "2:", where the colon has no effect after it.
    return !oOut.sEffect.empty();
}

bool IsFinite(const Math::Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// name [x y z [levels of detail[:effect] [parent]]], nothing after.
bool ParseLine(const std::string& sLine, NodeLine& oOut)
{
    std::istringstream oStream(sLine);
    if (!(oStream >> oOut.sName))
    {
        return false;
    }
    // Skipping blanks first makes trailing spaces count as the end of the line; the same test
    // follows the position.
    if (oStream >> std::ws; oStream.eof())
    {
        return true;
    }
    if (!(oStream >> oOut.vPosition.x >> oOut.vPosition.y >> oOut.vPosition.z) || !IsFinite(oOut.vPosition))
    {
        return false;
    }
    if (oStream >> std::ws; oStream.eof())
    {
        return true;
    }
    std::string sLODs;
    if (!(oStream >> sLODs) || !ParseLODs(sLODs, oOut))
    {
        return false;
    }
    oStream >> std::ws;
    if (!oStream.eof() && !(oStream >> oOut.sParent))
    {
        return false;
    }
    oStream >> std::ws;
    // A word after the parent keeps the stream from its end, so the line is refused.
    return oStream.eof();
}

// Each level gets its own material and holder, so "2:METALLICCARPAINT" gives two levels of one
// slot each, and changing one level's material leaves the other alone.
GraphNode* MakeNode(const NodeLine& oLine)
{
    if (oLine.iLODs == 0)
    {
        return new GraphNode();
    }
    auto* pMesh = new Mesh();
    for (int iLOD = 0; iLOD < oLine.iLODs; ++iLOD)
    {
        auto* pPaint = new Material();
        pPaint->SetEffectName(Core::StringId(oLine.sEffect.c_str()));
        pMesh->AddLOD({Core::StrongPtr<Mesh::MaterialHolder>(new Mesh::MaterialHolder(pPaint))});
    }
    return pMesh;
}

// The lines of a text that are neither empty nor comments ("--" first), without their line ends.
std::vector<std::string> FilledLines(const std::string& sText)
{
    std::vector<std::string> vLines;
    std::istringstream oStream(sText);
    for (std::string sLine; std::getline(oStream, sLine);)
    {
        // getline removes only the '\n', so text with CRLF line ends still carries a '\r' here.
        if (!sLine.empty() && sLine.back() == '\r')
        {
            sLine.pop_back();
        }
        const std::size_t uStart = sLine.find_first_not_of(" \t");
        // The comparison starts at the first character that is not blank, so an indented comment
        // is dropped too.
        if (uStart != std::string::npos && sLine.compare(uStart, 2, "--") != 0)
        {
            vLines.push_back(sLine);
        }
    }
    return vLines;
}

} // namespace

Core::StrongPtr<GraphNode> ModelReader::BuildModel(const std::string& sName,
                                                   const std::vector<std::string>& vLines)
{
    Core::StrongPtr<GraphNode> pRoot(new GraphNode());
    pRoot->SetName(Core::StringId(sName));
    for (const std::string& sLine : vLines)
    {
        // Made anew for each line, so no effect or parent carries over from the line before.
        NodeLine oLine;
        const bool bRead = ParseLine(sLine, oLine);
        GraphNode* pParent = oLine.sParent.empty() ? pRoot.Get() : pRoot->Find(Core::StringId(oLine.sParent));
        if (!CV_TEST(bRead && pParent))
        {
            // Returning drops pRoot, the strong pointer that holds the partly built tree.
            return nullptr;
        }
        GraphNode* pNode = MakeNode(oLine);
        pNode->SetName(Core::StringId(oLine.sName));
        pNode->SetLocalMatrix(Math::Matrix34(Math::Quaternion(), oLine.vPosition));
        pNode->LinkToNode(pParent);
    }
    return pRoot;
}

int ModelReader::ReadModel(const Core::VirtualPath& oPath, Core::StrongPtr<GraphNode>& pOut)
{
    pOut = nullptr;
    std::string sText;
    if (!Core::FileSystemController::GetInstance().ReadFile(oPath, sText))
    {
        return CV_E_MISSING;
    }
    const Core::DataCheckScope oScope("model", oPath.c_str());
    std::vector<std::string> vLines = FilledLines(sText);
    // front() is undefined on an empty list; the empty string instead makes the name read fail
    // below.
    std::istringstream oRoot(vLines.empty() ? std::string() : vLines.front());
    std::string sName;
    std::string sRest;
    // The root line must be exactly one word: a second one that can be read into sRest refuses the
    // file.
    const bool bNamed = static_cast<bool>(oRoot >> sName) && !(oRoot >> sRest);
    if (!CV_TEST(bNamed))
    {
        return CV_E_FAILED;
    }
    // A name was read, so there is a first line to remove, and only node lines remain.
    vLines.erase(vLines.begin());
    pOut = BuildModel(sName, vLines);
    return pOut ? CV_OK : CV_E_FAILED;
}

} // namespace Corvane::Graphics
