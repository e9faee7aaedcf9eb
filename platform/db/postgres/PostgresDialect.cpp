#include "platform/db/postgres/PostgresDialect.h"
