#pragma once
// Errors of the database layer. DatabaseError carries the database's own
// message (or the layer's, naming the setting, file, field or procedure).
#include "platform/text/Exception.h"

namespace db {

class DatabaseError : public text::Exception {
public:
    using text::Exception::Exception;
};

// The silent exception: thrown by DataSet::Abort() from an event handler to
// stop the operation in progress without an error box.
class EAbort : public text::Exception {
public:
    EAbort() : text::Exception(QStringLiteral("Operation aborted")) {}
};

} // namespace db
