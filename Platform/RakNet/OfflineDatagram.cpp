/*
 * Converts offline pings and pongs between raw bytes and the struct. Parse checks the marker
 * first, so foreign datagrams are told apart from broken ones, then the fixed fields, then the
 * length rule of the id. Build writes the same fields in the same order.
 */
#include "Platform/RakNet/OfflineDatagram.h"

#include "Platform/RakNet/DatagramReader.h"
#include "Platform/RakNet/DatagramWriter.h"
#include "Platform/RakNet/MessageIdentifiers.h"

namespace RakNet
{

namespace
{

constexpr std::uint8_t s_aMagic[] = {'G', 'W', 'R', 'K'};

bool IsPing(std::uint8_t uId)
{
    return uId == ID_UNCONNECTED_PING || uId == ID_UNCONNECTED_PING_OPEN_CONNECTIONS;
}

} // namespace

OfflineDatagram::ParseResult OfflineDatagram::Parse(const std::uint8_t* pData, std::size_t uSize,
                                                    OfflineDatagram& oOut)
{
    DatagramReader oReader(pData, uSize);
    if (!oReader.Expect(s_aMagic, sizeof(s_aMagic)))
    {
        return E_NOT_OFFLINE;
    }
    OfflineDatagram oDatagram;
    if (!oReader.ReadU8(oDatagram.m_uId) || !oReader.ReadU32(oDatagram.m_uTime) ||
        !oReader.ReadU64(oDatagram.m_uGuid))
    {
        return E_MALFORMED;
    }
    const bool bPong = oDatagram.m_uId == ID_UNCONNECTED_PONG;
    // A ping must end right after its header, any other id but the pong fails, and a pong may
    // carry up to 400 more bytes.
    if ((!bPong && !(IsPing(oDatagram.m_uId) && oReader.IsAtEnd())) ||
        oReader.GetRemaining() > s_uMaxResponse)
    {
        return E_MALFORMED;
    }
    oDatagram.m_uResponseSize = oReader.GetRemaining();
    oReader.ReadBytes(oDatagram.m_uResponseSize, oDatagram.m_pResponse);
    // The caller's struct is written only on success; its response pointer is valid only as long
    // as the received buffer.
    oOut = oDatagram;
    return E_PARSED;
}

std::vector<std::uint8_t> OfflineDatagram::Build() const
{
    DatagramWriter oWriter;
    oWriter.WriteBytes(s_aMagic, sizeof(s_aMagic));
    oWriter.WriteU8(m_uId);
    oWriter.WriteU32(m_uTime);
    oWriter.WriteU64(m_uGuid);
    // A longer response is cut to the limit, since Parse would reject the whole pong otherwise.
    if (m_uId == ID_UNCONNECTED_PONG && m_pResponse != nullptr)
    {
        oWriter.WriteBytes(m_pResponse, m_uResponseSize < s_uMaxResponse ? m_uResponseSize : s_uMaxResponse);
    }
    return oWriter.GetBytes();
}

} // namespace RakNet
