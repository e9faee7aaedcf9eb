#include "platform/db/DataSet.h"
