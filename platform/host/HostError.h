// The control container's error numbers, as hosts of the controls expect to report
// them (for example 13 "Type mismatch"). The errors are the platform's one error
// type, rec::Error; this subclass only names the container's numbers.
#pragma once

#include "HostExport.h"
#include "recordset/Error.h"

namespace host {

class ZORVANT_HOST_EXPORT HostError : public rec::Error
{
public:
    using rec::Error::Error;

    static HostError typeMismatch()
    {
        return HostError(TypeMismatch, QStringLiteral("Type mismatch"));
    }
    static HostError overflow() { return HostError(Overflow, QStringLiteral("Overflow")); }

    static constexpr long InvalidProcedureCall = 5;
    static constexpr long Overflow = 6;
    static constexpr long TypeMismatch = 13;
    static constexpr long InvalidFileFormat = 321;
    static constexpr long InvalidPropertyValue = 380;
    static constexpr long PropertyIsReadOnly = 383;
    static constexpr long PropertyIsWriteOnly = 394;
    static constexpr long MemberNotSupported = 438;
    static constexpr long WrongArgumentCount = 450;
};

} // namespace host
