#include "syntax/printer.h"
