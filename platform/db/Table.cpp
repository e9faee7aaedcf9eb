#include "platform/db/Table.h"
