#include "platform/db/TransactionGuard.h"
