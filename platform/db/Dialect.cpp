#include "platform/db/Dialect.h"
