#include "core/errors/CException.h"
