#include "platform/db/DataSource.h"
