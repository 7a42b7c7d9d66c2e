#include "app/large_stack.h"
