#include "app/mangle.h"
