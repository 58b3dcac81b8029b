#include "platform/KZObject.h"
