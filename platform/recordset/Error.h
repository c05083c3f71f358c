// The one error type of the record-access layer: a number and a description.
// Handlers that trap errors show them as "Error Number N" + CR LF + description.
#pragma once

#include <QString>
#include <stdexcept>

namespace rec {

class Error : public std::runtime_error
{
public:
    Error(long number, const QString& description);

    long number() const { return number_; }
    const QString& description() const { return description_; }

    // Numbers used by the layer itself.
    static constexpr long BadArgument = 3001;       // argument of the wrong kind or out of range
    static constexpr long NoCurrentRecord = 3021;   // BOF or EOF, or the row was deleted
    static constexpr long NotAllowedClosed = 3704;  // object is closed
    static constexpr long NotAllowedOpen = 3705;    // object is open
    static constexpr long ItemNotFound = 3265;      // no field of that name or ordinal
    static constexpr long InvalidExpression = 3001; // filter, find or sort text rejected
    static constexpr long ProviderError = -2147467259; // the database engine refused
    // Another session held a lock for longer than the engine would wait, or the
    // engine gave up a transaction that ran into another one: the same work may
    // succeed when tried again.
    static constexpr long LockTimeout = -2147217871;

private:
    long number_;
    QString description_;
};

} // namespace rec
