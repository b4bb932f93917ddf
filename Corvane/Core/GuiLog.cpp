/*
 * Builds each log line once and hands it to two independent sinks, a list in memory and a File.
 * Whatever opens or closes a sink must end with UpdateOn, which derives the flag that Add tests.
 * Lines for the file stay in memory until CloseFile releases it.
 */
#include "Corvane/Core/GuiLog.h"

#include "Corvane/Core/File.h"
#include "Corvane/Core/ResultCode.h"

#include <cstdio>

namespace Corvane::Core
{

bool GuiLog::s_bOn = false;

// Defined here because the header only declares File, and unique_ptr needs the full type to delete
// it.
GuiLog::GuiLog() = default;
GuiLog::~GuiLog() = default;

GuiLog& GuiLog::GetInstance()
{
    static GuiLog s_oLog;
    return s_oLog;
}

void GuiLog::StartCapture()
{
    m_vLines.clear();
    m_bCapturing = true;
    UpdateOn();
}

void GuiLog::StopCapture()
{
    // The captured lines stay readable until the next StartCapture.
    m_bCapturing = false;
    UpdateOn();
}

void GuiLog::OpenFile(const std::filesystem::path& oPath)
{
    CloseFile();
    m_pFile = std::make_unique<File>(oPath);
    UpdateOn();
}

int GuiLog::CloseFile()
{
    if (!m_pFile)
    {
        return CV_OK;
    }
    // Taking the file out first lets UpdateOn see it gone, and a failed Release still leaves the
    // log closed.
    const std::unique_ptr<File> pFile = std::move(m_pFile);
    UpdateOn();
    if (pFile->Release() != 0)
    {
        std::fprintf(stderr, "engine: the GUI log %s could not be written\n", pFile->GetTarget().c_str());
        return CV_E_FAILED;
    }
    return CV_OK;
}

void GuiLog::Add(std::string_view sKind, std::string_view sFields)
{
    if (!s_bOn)
    {
        return;
    }
    std::string sLine = std::to_string(m_iFrame);
    sLine += ' ';
    sLine += sKind;
    sLine += ' ';
    sLine += sFields;
    // The file comes first because the capture below moves sLine away.
    if (m_pFile)
    {
        m_pFile->Write(sLine.data(), sLine.size());
        m_pFile->Write("\n", 1);
    }
    if (m_bCapturing)
    {
        m_vLines.push_back(std::move(sLine));
    }
}

void GuiLog::AppendQuoted(std::string& sOut, std::string_view sText)
{
    sOut += '"';
    for (const char cChar : sText)
    {
        if (cChar == '\n')
        {
            sOut += "\\n";
            continue;
        }
        if (cChar == '"' || cChar == '\\')
        {
            sOut += '\\';
        }
        sOut += cChar;
    }
    sOut += '"';
}

std::string GuiLog::Quoted(std::string_view sText)
{
    std::string sOut;
    AppendQuoted(sOut, sText);
    return sOut;
}

} // namespace Corvane::Core
