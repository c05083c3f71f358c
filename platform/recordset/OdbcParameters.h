// Binds a list of values to the '?' markers of an ODBC statement. The values'
// buffers belong to this object and must stay until the statement has run.
#pragma once

#include <QVariantList>
#include <sql.h>
#include <sqlext.h>
#include <vector>

namespace rec {

class OdbcParameters
{
public:
    // Throws Error when the driver refuses a value.
    void bind(SQLHSTMT statement, const QVariantList& values);

private:
    struct Buffer
    {
        SQLLEN indicator = 0;
        SQLBIGINT integer = 0;
        double real = 0;
        unsigned char bit = 0;
        SQL_DATE_STRUCT date {};
        SQL_TIME_STRUCT time {};
        SQL_TIMESTAMP_STRUCT timestamp {};
        QString text;
        QByteArray bytes;
    };
    void bindOne(SQLHSTMT statement, SQLUSMALLINT number, const QVariant& value, Buffer& buffer);

    std::vector<Buffer> buffers_;
};

} // namespace rec
