#pragma once

#include "core/KZLogFont.h"
#include "core/KZOptionRecord.h"

// A font setting of an option record; archives create it by its class name.
class KZOptionKZLogFont : public KZOptionRecord<KZLogFont>
{
    KZ_DECLARE_SERIAL(KZOptionKZLogFont)
};
