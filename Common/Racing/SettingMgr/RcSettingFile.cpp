/*
 * Saves a settings subtree as XML, building the whole text in memory before the file is opened.
 */
#include "Common/Racing/SettingMgr/RcSettingFile.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/ResultCode.h"

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include <iterator>
#include <memory>

namespace
{

} // namespace

rapidxml::xml_node<char>* RcSettingFile::Write(rapidxml::xml_document<char>& /*oDocument*/) const
{
    const std::string sText = PrintDocument();
    std::unique_ptr<Corvane::Core::File> pFile;
    const int iResult = Corvane::Core::FileSystemController::GetInstance().NewFile(
        Corvane::Core::VirtualPath(m_sPath), pFile, false);
    if (!CV_TEST(iResult == CV_OK))
    {
        return nullptr;
    }
    pFile->Write(sText.data(), sText.size());
    // A failure here is only reported; the caller gets null either way.
    CV_TEST(pFile->Release() == CV_OK);
    return nullptr;
}

std::string RcSettingFile::PrintDocument() const
{
    // A document of its own, whose memory pool owns every node built below and frees them on
    // return. Only the printed copy in sText leaves.
    rapidxml::xml_document<char> oDocument;
    oDocument.append_node(oDocument.allocate_node(rapidxml::node_declaration));
    oDocument.append_node(BuildElement(oDocument));
    std::string sText;
    rapidxml::print(std::back_inserter(sText), oDocument);
    return sText;
}
