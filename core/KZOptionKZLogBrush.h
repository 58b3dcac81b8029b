#pragma once

#include "core/KZLogBrush.h"
#include "core/KZOptionRecord.h"

// A brush setting of an option record; archives create it by its class name.
class KZOptionKZLogBrush : public KZOptionRecord<KZLogBrush>
{
    KZ_DECLARE_SERIAL(KZOptionKZLogBrush)
};
