/*
 * Builds the list of post processes and a map of their loaded materials from an XML description,
 * then keeps each effect's on or off state per view. Create hands each element to AddPostProcess,
 * which passes its two material paths to AddMaterial. An effect is addressed by its position in
 * the list, so an index holds until a Create that reads a new description. A material that is
 * already loaded is shared by the effects that name it.
 */
#include "Corvane/Graphics/PostProcessManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/ResultCode.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace Corvane::Graphics
{

namespace
{

// Storing and finding both go through this key, so paths that differ in case alone meet at one
// entry. The characters are taken as unsigned because toupper is undefined for negative values
// other than EOF.
std::string MaterialKey(const std::string& sPath)
{
    const Core::VirtualPath oPath(sPath);
    std::string sKey = oPath.GetRoot() + ":/" + oPath.GetRelative();
    std::transform(sKey.begin(), sKey.end(), sKey.begin(),
                   [](unsigned char cChar) { return static_cast<char>(std::toupper(cChar)); });
    return sKey;
}

const char* GetAttribute(const rapidxml::xml_node<>& oNode, const char* szName)
{
    const rapidxml::xml_attribute<>* pAttribute = oNode.first_attribute(szName);
    return pAttribute ? pAttribute->value() : nullptr;
}

} // namespace

int PostProcessManager::Create(const Core::VirtualPath& oDescription)
{
    std::string sText;
    if (!Core::FileSystemController::GetInstance().ReadFile(oDescription, sText))
    {
        return CV_E_MISSING;
    }
    // Emptied after the read, so a missing file leaves the earlier post processes in place.
    m_vPostProcesses.clear();
    m_oMaterials.clear();
    rapidxml::xml_document<> oDocument;
    try
    {
        // The parser works inside the text: it writes terminators into it, and names and values
        // point there, so sText must outlive the document.
        oDocument.parse<0>(sText.data());
    }
    catch (const rapidxml::parse_error& oError)
    {
        std::fprintf(stderr, "renderer: %s refused: %s\n", oDescription.c_str(), oError.what());
        return CV_E_FAILED;
    }
    const rapidxml::xml_node<>* pRoot = oDocument.first_node("PostProcesses");
    bool bRead = CV_TEST(pRoot != nullptr);
    for (const rapidxml::xml_node<>* pNode = bRead ? pRoot->first_node() : nullptr; bRead && pNode;
         pNode = pNode->next_sibling())
    {
        // Stray text between the elements is a node with an empty name, so it is refused as well.
        bRead = CV_TEST(std::strcmp(pNode->name(), "PostProcess") == 0) &&
                AddPostProcess(GetAttribute(*pNode, "Name"), GetAttribute(*pNode, "Material"),
                               GetAttribute(*pNode, "Material2"));
    }
    if (!bRead)
    {
        std::fprintf(stderr, "renderer: %s refused\n", oDescription.c_str());
        m_vPostProcesses.clear();
        m_oMaterials.clear();
        return CV_E_FAILED;
    }
    return 0;
}

bool PostProcessManager::AddPostProcess(const char* szName, const char* szMaterial, const char* szMaterial2)
{
    // The null test comes first, since the lookup makes a string of the name.
    if (!CV_TEST(szName != nullptr && szName[0] != '\0') || !CV_TEST(GetPostProcessIndex(szName) < 0))
    {
        return false;
    }
    m_vPostProcesses.push_back(PostProcess{szName, {}});
    AddMaterial(szMaterial);
    AddMaterial(szMaterial2);
    return true;
}

void PostProcessManager::AddMaterial(const char* szMaterial)
{
    if (szMaterial == nullptr || m_oMaterials.count(MaterialKey(szMaterial)) != 0)
    {
        return;
    }
    auto pMaterial = std::make_unique<PostProcessMaterial>(Core::VirtualPath(szMaterial));
    // A material enters the map once it has loaded; a failed one is dropped here, and a later
    // effect that names the same file tries again.
    if (pMaterial->Load() == 0)
    {
        m_oMaterials.emplace(MaterialKey(szMaterial), std::move(pMaterial));
    }
}

int PostProcessManager::GetPostProcessIndex(const std::string& sName) const
{
    for (std::size_t i = 0; i < m_vPostProcesses.size(); ++i)
    {
        if (m_vPostProcesses[i].m_sName == sName)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool PostProcessManager::IsEnabled(int iIndex, int iView) const
{
    return iIndex >= 0 && iIndex < GetPostProcessCount() && iView >= 0 && iView < s_iViewCount &&
           m_vPostProcesses[iIndex].m_aEnabled[iView];
}

void PostProcessManager::SetEnabled(int iIndex, int iView, bool bEnabled)
{
    if (iIndex < 0 || iIndex >= GetPostProcessCount() || iView < 0 || iView >= s_iViewCount)
    {
        return;
    }
    bool& bState = m_vPostProcesses[iIndex].m_aEnabled[iView];
    // Compared before the state is written: enabling an effect twice in a row counts as one
    // switch.
    m_iSwitchCount += bState != bEnabled ? 1 : 0;
    bState = bEnabled;
}

PostProcessMaterial* PostProcessManager::GetMaterial(const Core::VirtualPath& oPath)
{
    const auto it = m_oMaterials.find(MaterialKey(oPath.GetString()));
    return it != m_oMaterials.end() ? it->second.get() : nullptr;
}

} // namespace Corvane::Graphics
