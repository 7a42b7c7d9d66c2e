#include "app/expand.h"
