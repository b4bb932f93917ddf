/*
 * Turns connection messages into bytes and back. Parse reads the id first, lets it choose the
 * fields to read, and accepts the result only if the data ends right after them. Build writes the
 * same fields in the same order, so a change to a layout must be made in both.
 */
#include "Platform/RakNet/HandshakeMessage.h"

#include "Platform/RakNet/DatagramReader.h"
#include "Platform/RakNet/DatagramWriter.h"
#include "Platform/RakNet/MessageIdentifiers.h"

namespace RakNet
{

namespace
{

bool IsRefusalReason(std::uint8_t uReason)
{
    return uReason == ID_ALREADY_CONNECTED || uReason == ID_NO_FREE_INCOMING_CONNECTIONS ||
           uReason == ID_INVALID_PASSWORD || uReason == ID_CONNECTION_ATTEMPT_FAILED;
}

bool ReadHello(DatagramReader& oReader, HandshakeMessage& oMessage)
{
    std::uint8_t uVersion = 0;
    std::uint8_t uLength = 0;
    const std::uint8_t* pPassword = nullptr;
    // The chain fixes the field order and stops at the first failure, so another version is turned
    // away before the rest is read in this layout.
    if (!oReader.ReadU8(uVersion) || uVersion != HandshakeMessage::s_uVersion ||
        !oReader.ReadU64(oMessage.m_uGuid) || !oReader.ReadU8(uLength) ||
        !oReader.ReadBytes(uLength, pPassword))
    {
        return false;
    }
    oMessage.m_sPassword.assign(reinterpret_cast<const char*>(pPassword), uLength);
    return true;
}

} // namespace

bool HandshakeMessage::Parse(const std::uint8_t* pData, std::size_t uSize, HandshakeMessage& oOut)
{
    DatagramReader oReader(pData, uSize);
    HandshakeMessage oMessage;
    if (!oReader.ReadU8(oMessage.m_uId))
    {
        return false;
    }
    bool bRead = false;
    switch (oMessage.m_uId)
    {
    case ID_CONNECTION_HELLO:
        bRead = ReadHello(oReader, oMessage);
        break;
    case ID_CONNECTION_WELCOME:
        bRead = oReader.ReadU64(oMessage.m_uGuid);
        break;
    case ID_CONNECTION_REFUSED:
        bRead = oReader.ReadU8(oMessage.m_uReason) && IsRefusalReason(oMessage.m_uReason) &&
                oReader.ReadU64(oMessage.m_uGuid);
        break;
    default:
        break;
    }
    if (!bRead || !oReader.IsAtEnd())
    {
        return false;
    }
    // oOut is written only here, so the caller's message stays untouched when parsing fails.
    oOut = oMessage;
    return true;
}

std::vector<std::uint8_t> HandshakeMessage::Build() const
{
    DatagramWriter oWriter;
    oWriter.WriteU8(m_uId);
    if (m_uId == ID_CONNECTION_HELLO)
    {
        // The length travels in one byte: uncapped, 256 would be cast to 0 with the bytes still
        // following. A 300-byte password is cut to its first 255 bytes.
        const std::size_t uLength = m_sPassword.size() < 255 ? m_sPassword.size() : 255;
        oWriter.WriteU8(s_uVersion);
        oWriter.WriteU64(m_uGuid);
        oWriter.WriteU8(static_cast<std::uint8_t>(uLength));
        oWriter.WriteBytes(reinterpret_cast<const std::uint8_t*>(m_sPassword.data()), uLength);
        return oWriter.GetBytes();
    }
    if (m_uId == ID_CONNECTION_REFUSED)
    {
        oWriter.WriteU8(m_uReason);
    }
    // WELCOME is just id and GUID, 9 bytes; REFUSED has its reason in between, 10 bytes.
    oWriter.WriteU64(m_uGuid);
    return oWriter.GetBytes();
}

} // namespace RakNet
