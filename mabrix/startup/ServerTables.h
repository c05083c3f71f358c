// Gives a library on a database server its tables: the first start on an empty
// database creates cdTitles and Softwares, with the same names and columns as
// the local file and keys numbered by the server (identity columns). A
// database holding one of the tables but not the other is reported, not
// changed; an engine that cannot say which tables it holds is left as it is.
#pragma once

namespace rec {
class Connection;
}

namespace ServerTables {

// Throws rec::Error when the tables are missing and cannot be made.
void ensure(rec::Connection& connection);

} // namespace ServerTables
