#pragma once

#include "core/KZLogPen.h"
#include "core/KZOptionRecord.h"

// A pen setting of an option record; archives create it by its class name.
class KZOptionKZLogPen : public KZOptionRecord<KZLogPen>
{
    KZ_DECLARE_SERIAL(KZOptionKZLogPen)
};
