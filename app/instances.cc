#include "app/instances.h"
