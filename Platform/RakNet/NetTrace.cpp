/*
 * Writes trace lines to a file it opened itself or to stderr. Open picks the target, Write does
 * nothing without one, and the ownership flag tells Close whether the stream is its to close.
 */
#include "Platform/RakNet/NetTrace.h"

#include "Platform/RakNet/GetTime.h"

namespace RakNet
{

void NetTrace::Open(const std::string& sPath)
{
    // Reopening must release the previous file first, and this also resets the ownership flag for
    // the stderr branch below.
    Close();
    if (sPath == "-")
    {
        m_pFile = stderr;
        return;
    }
    if (sPath.empty())
    {
        return;
    }
    m_pFile = std::fopen(sPath.c_str(), "a");
    m_bOwned = m_pFile != nullptr;
    if (m_pFile == nullptr)
    {
        std::fprintf(stderr, "net: the trace file %s does not open; no trace\n", sPath.c_str());
    }
}

void NetTrace::Close()
{
    if (m_bOwned)
    {
        std::fclose(m_pFile);
    }
    m_pFile = nullptr;
    m_bOwned = false;
}

void NetTrace::Write(std::uint16_t uLocalPort, bool bSend, const SystemAddress& oRemote, const char* szKind,
                     const std::uint8_t* pData, std::size_t uSize)
{
    if (m_pFile == nullptr)
    {
        return;
    }
    std::fprintf(m_pFile, "net %u %u %s %s %s %zu ", static_cast<unsigned>(GetTimeMS()),
                 static_cast<unsigned>(uLocalPort), bSend ? "send" : "recv", oRemote.ToString().c_str(),
                 szKind, uSize);
    // Only the dump is cut at 24 bytes; the size printed before it is the full one.
    for (std::size_t i = 0; i < uSize && i < 24; ++i)
    {
        std::fprintf(m_pFile, "%02x", pData[i]);
    }
    std::fputc('\n', m_pFile);
    std::fflush(m_pFile);
}

} // namespace RakNet
