#include "app/driver.h"
