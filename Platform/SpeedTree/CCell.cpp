#include "Platform/SpeedTree/CCell.h"

#include "Platform/SpeedTree/CTree.h"

#include <algorithm>

namespace SpeedTree
{

const CList<CInstance>* CCell::FindInstances(const CTree* pTree) const
{
    for (const STreeInstances& oTree : m_vTrees)
    {
        if (oTree.m_pTree == pTree)
        {
            return &oTree.m_vInstances;
        }
    }
    return nullptr;
}

std::size_t CCell::GetInstanceCount() const
{
    std::size_t nCount = 0;
    for (const STreeInstances& oTree : m_vTrees)
    {
        nCount += oTree.m_vInstances.size();
    }
    return nCount;
}

// A tree new to the cell goes before the first listed tree that comes after it in the forest's order.
void CCell::Add(const CTree* pTree, std::size_t nTreeOrder, const CInstance& oInstance,
                const CList<CTree*>& vForestTrees)
{
    auto it = std::find_if(m_vTrees.begin(), m_vTrees.end(),
                           [pTree](const STreeInstances& oTree) { return oTree.m_pTree == pTree; });
    if (it == m_vTrees.end())
    {
        it = std::find_if(m_vTrees.begin(), m_vTrees.end(),
                          [&](const STreeInstances& oTree)
                          {
                              const auto itOrder =
                                  std::find(vForestTrees.begin(), vForestTrees.end(), oTree.m_pTree);
                              return static_cast<std::size_t>(itOrder - vForestTrees.begin()) > nTreeOrder;
                          });
        it = m_vTrees.insert(it, STreeInstances{pTree, {}});
    }
    it->m_vInstances.push_back(oInstance);
}

bool CCell::Remove(const CTree* pTree, const CInstance& oInstance)
{
    for (auto it = m_vTrees.begin(); it != m_vTrees.end(); ++it)
    {
        if (it->m_pTree != pTree)
        {
            continue;
        }
        const auto itInstance = std::find(it->m_vInstances.begin(), it->m_vInstances.end(), oInstance);
        if (itInstance == it->m_vInstances.end())
        {
            return false;
        }
        it->m_vInstances.erase(itInstance);
        if (it->m_vInstances.empty())
        {
            m_vTrees.erase(it);
        }
        return true;
    }
    return false;
}

void CCell::RemoveTree(const CTree* pTree)
{
    std::erase_if(m_vTrees, [pTree](const STreeInstances& oTree) { return oTree.m_pTree == pTree; });
}

void CCell::ComputeExtents()
{
    m_oExtents.Reset();
    for (const STreeInstances& oTree : m_vTrees)
    {
        for (const CInstance& oInstance : oTree.m_vInstances)
        {
            m_oExtents.ExpandAround(oTree.m_pTree->GetExtents(), oInstance.GetPos(), oInstance.GetScale());
        }
    }
}

void CCell::ResetState()
{
    m_nSlot = -1;
    m_nFrameStamp = -1;
}

} // namespace SpeedTree
