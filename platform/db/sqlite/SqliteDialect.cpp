#include "platform/db/sqlite/SqliteDialect.h"
