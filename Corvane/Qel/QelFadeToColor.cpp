/*
 * Keeps the last fade call and a running count in one static record made on first use. ClearRecord
 * resets both together, and the reference from GetLast shows whatever the record holds at the time
 * it is read.
 */
#include "Corvane/Qel/QelFadeToColor.h"

namespace Corvane
{

namespace
{

struct Record
{
    QelFadeToColor::Activation m_oLast;
    int m_iCount = 0;
};

Record& GetRecord()
{
    static Record s_oRecord;
    return s_oRecord;
}

} // namespace

void QelFadeToColor::Activate(int iKind, float fFirstTime, float fSecondTime, const Math::Vector3& vColour,
                              int iLast)
{
    GetRecord().m_oLast = Activation{iKind, fFirstTime, fSecondTime, vColour, iLast};
    ++GetRecord().m_iCount;
}

const QelFadeToColor::Activation& QelFadeToColor::GetLast()
{
    return GetRecord().m_oLast;
}

int QelFadeToColor::GetCount()
{
    return GetRecord().m_iCount;
}

void QelFadeToColor::ClearRecord()
{
    GetRecord() = Record();
}

} // namespace Corvane
