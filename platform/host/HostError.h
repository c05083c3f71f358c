// The error the control container raises: a number and a text, as hosts of the
// controls expect to report them (for example 13 "Type mismatch").
#pragma once

#include <QString>
#include <stdexcept>

namespace host {

class HostError : public std::runtime_error
{
public:
    HostError(int number, const QString& description);

    int number() const { return number_; }
    const QString& description() const { return description_; }

    static HostError typeMismatch()
    {
        return HostError(TypeMismatch, QStringLiteral("Type mismatch"));
    }
    static HostError overflow() { return HostError(Overflow, QStringLiteral("Overflow")); }

    static constexpr int InvalidProcedureCall = 5;
    static constexpr int Overflow = 6;
    static constexpr int TypeMismatch = 13;
    static constexpr int InvalidFileFormat = 321;
    static constexpr int InvalidPropertyValue = 380;
    static constexpr int PropertyIsReadOnly = 383;
    static constexpr int PropertyIsWriteOnly = 394;
    static constexpr int MemberNotSupported = 438;
    static constexpr int WrongArgumentCount = 450;

private:
    int number_;
    QString description_;
};

} // namespace host
