/*
 * Makes working nodes by cloning and deletes a clone at its last Release, while for other nodes
 * Release just lowers the count.
 */
#include "Common/Racing/SettingMgr/RcSettingNode.h"

RcSettingNode::RcSettingNode(std::string_view sTag) : m_sTag(sTag.substr(0, TAG_LENGTH)) {}

RcSettingNode::~RcSettingNode() = default;

RcSettingNode* RcSettingNode::Clone() const
{
    RcSettingNode* pNode = CreateInstance();
    pNode->CopyFrom(*this);
    // A fresh instance starts with this false.
    pNode->m_bReleaseDeletes = true;
    return pNode;
}

void RcSettingNode::CopyFrom(const RcSettingNode& oOther)
{
    m_sTag = oOther.m_sTag;
}

void RcSettingNode::Release()
{
    --m_iRefCount;
    if (m_iRefCount == 0 && m_bReleaseDeletes)
    {
        delete this;
    }
}
