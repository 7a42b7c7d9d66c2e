#include "syntax/real_format.h"
