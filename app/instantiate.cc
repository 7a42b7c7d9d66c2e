#include "app/instantiate.h"
