// One ODBC statement handle and the parameter buffers bound to it. Holds its
// session, so the connection stays open while a statement or cursor lives.
#pragma once

#include "OdbcParameters.h"

#include <QString>
#include <memory>

namespace rec {

class OdbcSession;

class OdbcStatement
{
public:
    explicit OdbcStatement(std::shared_ptr<OdbcSession> session);
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    SQLHSTMT handle() const { return handle_; }

    // Binds the values to the statement's '?' markers and runs it. Throws Error
    // with the driver's diagnostics when the engine refuses.
    void execute(const QString& sql, const QVariantList& params);
    // Rows changed by the last statement; 0 when the driver cannot tell.
    long affectedRows() const;
    // Throws Error with the statement's diagnostics unless rc is a success.
    void check(SQLRETURN rc, const QString& action) const;

private:
    std::shared_ptr<OdbcSession> session_;
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
    OdbcParameters parameters_;
};

} // namespace rec
