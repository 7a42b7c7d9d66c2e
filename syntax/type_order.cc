#include "syntax/type_order.h"
