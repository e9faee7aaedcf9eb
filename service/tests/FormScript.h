#pragma once
// The form script lives with the test support every program's tests share.
#include "testsupport/FormScript.h"
